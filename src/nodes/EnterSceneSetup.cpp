/*
 * Turns the scene-instantiated message into a run of the bound node, with player input locked
 * around it. Init binds the node and subscribes; a message that passes Matches goes on to Fire,
 * which takes the lock and hands the run to CommandHandler. Overlapping runs share one counter
 * that decides when the lock comes and goes.
 */
#include "nodes/EnterSceneSetup.h"

#include "base/InputLocks.h"
#include "messages/EventMessage.h"
#include "nodes/NodeData.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

void EnterSceneSetup::Reflect(TypeInfo<EnterSceneSetup>& t) {
    t.Field("sceneFrom", &EnterSceneSetup::sceneFrom);
    t.Field("sceneTo", &EnterSceneSetup::sceneTo);
}

void EnterSceneSetup::Init(NodeData* nc) {
    Bind(nc);
    Ref<EnterSceneSetup> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Subscribe([self](const EventMessage& m) {
            EnterSceneSetup* setup = self.Get();
            if (setup && setup->Matches(m)) setup->Fire();
        })
        .AddTo(this);
}

bool EnterSceneSetup::Matches(const EventMessage& m) const {
    if (!m.IsType(EventMessageType::BaseEventType, EventTypeValue(BaseEventType::SceneInstantiated))) return false;
    if (!sceneFrom.empty()) {
        const SceneInfo* last = SceneInfoManager::LastScene();
        if (!last || last->Name() != sceneFrom) return false;
    }
    if (!sceneTo.empty()) {
        const SceneInfo* current = SceneInfoManager::CurrentScene();
        if (!current || current->Name() != sceneTo) return false;
    }
    return true;
}

void EnterSceneSetup::Fire() {
    NodeData* node = BoundNode();
    if (!node) return;
    const std::int32_t key = GetInstanceID();
    // The callback holds the counter and the key by value, so it can still give the lock back
    // after this component is destroyed.
    std::shared_ptr<int> runs = runs_;
    // Two overlapping runs count 1, 2, 1, 0: the lock is added once and removed once.
    if ((*runs)++ == 0) InputLocks::Get().Add(key);
    CommandHandler::ExecuteCommand(node->GetObservable(), node->ExecuteType, node->CommandTitle(),
                                   node->ExecuteQueueIndex, [key, runs] {
                                       if (--*runs == 0) InputLocks::Get().Remove(key);
                                   });
}

}  // namespace tx
