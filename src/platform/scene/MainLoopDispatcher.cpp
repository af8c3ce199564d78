/*
 * Puts a component in front of the engine's MainLoopQueue: the static calls pass straight through
 * and work without an instance, while the component's destruction empties the queue.
 */
#include "platform/scene/MainLoopDispatcher.h"

#include "platform/core/Engine.h"
#include "platform/core/MainLoopQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"

namespace tx {

void MainLoopDispatcher::PostTask(Task task, std::string target) {
    MainLoopQueue::Post(std::move(task), std::move(target));
}
std::size_t MainLoopDispatcher::PendingCount() { return MainLoopQueue::PendingCount(); }
void MainLoopDispatcher::Drain() { MainLoopQueue::Drain(); }

void MainLoopDispatcher::ResetQueues() { MainLoopQueue::Clear(); }

MainLoopDispatcher* MainLoopDispatcher::Instance() {
    if (MainLoopDispatcher* existing = SoleInstance<MainLoopDispatcher>::Get()) return existing;
    GameObject* object = GameObject::Create("MainLoopDispatcher");
    GameObject::DontDestroyOnLoad(object);
    SoleInstance<MainLoopDispatcher>::Set(object->AddComponent<MainLoopDispatcher>());
    // Read back instead of returning the new component, because Set stores nothing without an
    // engine or during its shutdown; the result is then null.
    return SoleInstance<MainLoopDispatcher>::Get();
}

void MainLoopDispatcher::Awake() {
    GameObject::DontDestroyOnLoad(GetGameObject());
    // Set would replace the current instance, so this check lets the first dispatcher keep its
    // place when a second one awakes.
    if (!SoleInstance<MainLoopDispatcher>::Get()) SoleInstance<MainLoopDispatcher>::Set(this);
}

void MainLoopDispatcher::OnDestroy() {
    MainLoopQueue::Clear();  // destruction is deferred to the end of a frame, never inside a drain
    SoleInstance<MainLoopDispatcher>::Clear(this);
}

}  // namespace tx
