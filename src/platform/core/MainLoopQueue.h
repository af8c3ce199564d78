#pragma once
// The queue behind MainLoopDispatcher::PostTask: callbacks posted from any thread, run on the
// main loop when the engine drains the queue (once per frame, Dispatch phase). A task posted
// during a drain runs in the next frame's drain. An error raised by a task is logged and the
// drain goes on.
#include <cstddef>
#include <functional>
#include <string>

namespace tx {

class MainLoopQueue {
public:
    using Task = std::function<void()>;

    // `target` names what the task works for; it appears in the log line when the task fails.
    static void Post(Task task, std::string target = {});
    // The per-frame drain (called by the engine).
    static void Drain();
    // Tasks waiting for the next drain.
    static std::size_t PendingCount();
    // Drops everything queued (an engine shutting down, or the dispatcher component destroyed).
    static void Clear();
};

}  // namespace tx
