#pragma once
// Runs callbacks on the main loop. PostTask may be called from any thread; the engine drains
// the queue once per frame (Dispatch phase, see MainLoopQueue). A task posted during a drain
// runs in the next frame's drain. An error raised by a task is logged and the drain goes on.
//
// The component is the dispatcher's place in the boot scene: destroying it drops what is queued.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace tx {

class MainLoopDispatcher : public Component {
public:
    using Task = std::function<void()>;

    // `target` names what the task works for; it appears in the log line when the task fails.
    static void PostTask(Task task, std::string target = {});
    // The dispatcher component, created on first use on an object named after the class.
    static MainLoopDispatcher* Instance();

    // The per-frame drain (the engine calls MainLoopQueue::Drain itself).
    static void Drain();
    // Tasks waiting for the next drain.
    static std::size_t PendingCount();
    // Drops everything queued.
    static void ResetQueues();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tx
