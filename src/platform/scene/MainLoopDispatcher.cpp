#include "platform/scene/MainLoopDispatcher.h"

#include "platform/core/Engine.h"
#include "platform/core/MainLoopQueue.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

Ref<MainLoopDispatcher>& InstanceRef() {
    static Ref<MainLoopDispatcher> instance;
    static const bool resetRegistered = [] {
        Engine::AddStaticReset([] { instance.Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return instance;
}

}  // namespace

void MainLoopDispatcher::PostTask(Task task, std::string target) { MainLoopQueue::Post(std::move(task), std::move(target)); }
std::size_t MainLoopDispatcher::PendingCount() { return MainLoopQueue::PendingCount(); }
void MainLoopDispatcher::Drain() { MainLoopQueue::Drain(); }

void MainLoopDispatcher::ResetQueues() {
    MainLoopQueue::Clear();
    InstanceRef().Reset();
}

MainLoopDispatcher* MainLoopDispatcher::Instance() {
    if (MainLoopDispatcher* existing = InstanceRef().Get()) return existing;
    GameObject* object = GameObject::Create("MainLoopDispatcher");
    GameObject::DontDestroyOnLoad(object);
    InstanceRef() = object->AddComponent<MainLoopDispatcher>();
    return InstanceRef().Get();
}

void MainLoopDispatcher::Awake() {
    GameObject::DontDestroyOnLoad(GetGameObject());
    if (!InstanceRef()) InstanceRef() = this;
}

void MainLoopDispatcher::OnDestroy() {
    MainLoopQueue::Clear();  // destruction is deferred to the end of a frame, never inside a drain
    if (InstanceRef().Get() == this || !InstanceRef()) InstanceRef().Reset();
}

}  // namespace tx
