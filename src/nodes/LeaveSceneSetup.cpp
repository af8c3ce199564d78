/*
 * Runs the bound node when a scene change starts and can hold up parts of that change through
 * scene-manager locks. Init binds the node and subscribes; Matches tests each message, and Fire
 * takes the configured locks, then queues the run with a callback that returns them. Overlapping
 * runs share holds_, which counts each lock on its own.
 */
#include "nodes/LeaveSceneSetup.h"

#include "messages/EventMessage.h"
#include "nodes/NodeData.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

void LeaveSceneSetup::Reflect(TypeInfo<LeaveSceneSetup>& t) {
    t.Field("sceneFrom", &LeaveSceneSetup::sceneFrom);
    t.Field("sceneTo", &LeaveSceneSetup::sceneTo);
    t.Field("addInstantiateLock", &LeaveSceneSetup::addInstantiateLock);
    t.Field("addReleaseLock", &LeaveSceneSetup::addReleaseLock);
}

void LeaveSceneSetup::Init(NodeData* nc) {
    Bind(nc);
    Ref<LeaveSceneSetup> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Subscribe([self](const EventMessage& m) {
            LeaveSceneSetup* setup = self.Get();
            if (setup && setup->Matches(m)) setup->Fire();
        })
        .AddTo(this);
}

bool LeaveSceneSetup::Matches(const EventMessage& m) const {
    if (!m.IsType(EventMessageType::BaseEventType, EventTypeValue(BaseEventType::StartEnterScene))) return false;
    if (!sceneFrom.empty()) {
        const SceneInfo* current = SceneInfoManager::CurrentScene();
        if (!current || current->Name() != sceneFrom) return false;
    }
    if (!sceneTo.empty()) {
        const Object* destination = m.passingObject.Get();
        if (!destination || destination->Name() != sceneTo) return false;
    }
    return true;
}

void LeaveSceneSetup::Fire() {
    NodeData* node = BoundNode();
    if (!node) return;
    const std::int32_t key = GetInstanceID();
    // The flags are copied so that each run gives back what it took, even if the fields change
    // before it ends.
    const bool instantiate = addInstantiateLock, release = addReleaseLock;
    std::shared_ptr<Holds> holds = holds_;
    // Taken before the run is queued, so a run that ends inside ExecuteCommand finds its lock
    // already counted.
    if (instantiate && holds->instantiate++ == 0) SceneInfoManager::AddInstantiateLock(key);
    if (release && holds->release++ == 0) SceneInfoManager::AddReleaseLock(key);
    CommandHandler::ExecuteCommand(node->GetObservable(), node->ExecuteType, node->CommandTitle(),
                                   node->ExecuteQueueIndex, [key, instantiate, release, holds] {
                                       // The callback can come when no engine is current; the
                                       // counts still go down then, but the scene manager is left
                                       // alone.
                                       const bool live = Engine::TryCurrent() != nullptr;
                                       if (instantiate && --holds->instantiate == 0 && live)
                                           SceneInfoManager::RemoveInstantiateLock(key);
                                       if (release && --holds->release == 0 && live)
                                           SceneInfoManager::RemoveReleaseLock(key);
                                   });
}

}  // namespace tx
