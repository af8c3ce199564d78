#pragma once
// Starting tasks, and the small awaitables they use.
//
//   Tasks::Start(this, Flow(...));        // cancelled when this component is destroyed
//   Tasks::Start(gameObject, Flow(...));  // ... when that object is destroyed
//   Tasks::Start(Flow(...));              // process-long flows (cancelled at engine shutdown)
//
// Start runs the task at once, up to its first suspension. A task whose owner is null or being
// destroyed is not started (a warning names the place). An error escaping a started task is
// logged with Log::Error, naming where it was started. Tasks still suspended when the engine
// shuts down are cancelled (their frames destroyed) during the shutdown.
#include <cstddef>
#include <exception>
#include <functional>
#include <source_location>

#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Task.h"
#include "platform/rx/TaskHandle.h"

namespace tx {

class Tasks {
public:
    template <class T>
    static TaskHandle Start(Task<T> task, std::source_location where = std::source_location::current()) {
        return Launch(std::move(task), where, [](detail::TaskRecord&) {});
    }
    template <class T>
    static TaskHandle Start(Component* owner, Task<T> task, std::source_location where = std::source_location::current()) {
        if (ObjectLifetime::IsGone(owner)) {
            detail::ReportOwnerGone(where);
            return {};
        }
        return Launch(std::move(task), where, [owner](detail::TaskRecord& record) { record.BindOwner(owner); });
    }
    template <class T>
    static TaskHandle Start(GameObject* owner, Task<T> task, std::source_location where = std::source_location::current()) {
        if (ObjectLifetime::IsGone(owner)) {
            detail::ReportOwnerGone(where);
            return {};
        }
        return Launch(std::move(task), where, [owner](detail::TaskRecord& record) { record.BindOwner(owner); });
    }

    // Awaitables (streams): the next frame's Frame phase; `seconds` later in the Timers phase;
    // the first frame (or at once) where `predicate()` holds.
    static Observable<Unit> NextFrame() { return Rx::NextFrame(); }
    static Observable<Unit> Delay(double seconds, TimeKind kind = TimeKind::Game) { return Rx::Timer(seconds, kind); }
    static Observable<Unit> WaitUntil(std::function<bool()> predicate) { return Rx::WaitUntil(std::move(predicate)); }

private:
    template <class T, class Bind>
    static TaskHandle Launch(Task<T> task, std::source_location where, Bind bind) {
        typename Task<T>::Handle handle = task.Release();
        if (!handle) return {};
        std::shared_ptr<detail::TaskRecord> record;
        try {
            record = detail::TaskRecord::Create(handle, where);
        } catch (...) {
            handle.destroy();
            detail::ReportStartFailed(where, std::current_exception());
            return {};
        }
        handle.promise().record = record;
        bind(*record);
        detail::TaskRecord::Resume(record, handle);
        return TaskHandle(Disposable(record));
    }
};

}  // namespace tx
