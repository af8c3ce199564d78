#pragma once
// A handle to a started task: cancel it, or ask whether it still runs. Copies refer to the same
// task; dropping the handle does not cancel. As a Disposable (to put it in a group or bind it
// to an object), disposing cancels.
#include "platform/rx/Disposable.h"

namespace tx {

class TaskHandle {
public:
    TaskHandle() = default;  // no task (a task that was not started)
    explicit TaskHandle(Disposable task) : task_(std::move(task)) {}

    // Destroys the task's coroutine frames (now, or as soon as it suspends when it is running);
    // the task never resumes. Harmless after the end.
    void Cancel() const { task_.Dispose(); }
    // Started, and neither finished nor cancelled.
    bool IsRunning() const { return !task_.IsDisposed(); }

    Disposable AsDisposable() const { return task_; }
    operator Disposable() const { return task_; }

private:
    Disposable task_;
};

}  // namespace tx
