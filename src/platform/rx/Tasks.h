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
//
// Composing tasks (each result is itself a lazy Task: the children start when it is awaited or
// started, in list order, each up to its first suspension):
//
//   co_await Tasks::WhenAll(FadeOut(panel), PlaySound(clip));   // both, side by side
//   std::size_t first = co_await Tasks::WhenAny(WaitForTap(), Timeout(5.0));  // the first
//   Task<void> NullHints::Show() { return Tasks::Done(); }      // nothing to do
//
// - Done(): a finished task; awaiting it goes on at once, at the cost of an awaited child that
//   finishes without suspending.
// - WhenAll(tasks): finishes when every task has finished (at once for none). A task that fails
//   does not stop the others: they run to their end, then the first error (in time) is
//   rethrown at the co_await; later errors are logged.
// - WhenAny(tasks): finishes when the first task finishes, with its index; the others are
//   cancelled at that moment, before the awaiting task goes on (their frames are destroyed, so
//   their destructors run and they never resume; tasks later in the list than one that finished
//   while starting are never started). The first task's error is rethrown. No tasks: a
//   std::logic_error at the co_await.
// The awaiting task resumes where the child that ends the wait finishes (its phase). Cancelling
// the awaiting task (its owner destroyed, its handle cancelled, engine shutdown) cancels every
// child still running; a child that has finished is not touched again.
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <source_location>
#include <vector>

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
    static TaskHandle Start(Component* owner, Task<T> task,
                            std::source_location where = std::source_location::current()) {
        if (ObjectLifetime::IsGone(owner)) {
            detail::ReportOwnerGone(where);
            return {};
        }
        return Launch(std::move(task), where, [owner](detail::TaskRecord& record) { record.BindOwner(owner); });
    }
    template <class T>
    static TaskHandle Start(GameObject* owner, Task<T> task,
                            std::source_location where = std::source_location::current()) {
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

    // Composition (see the top of this file).
    static Task<void> Done();
    static Task<void> WhenAll(std::vector<Task<void>> tasks);
    static Task<std::size_t> WhenAny(std::vector<Task<void>> tasks);
    // The same with the tasks as arguments: WhenAll(A(), B()), WhenAny(A(), B(), C()).
    template <class... More>
    requires(std::same_as<More, Task<void>>&&...) static Task<void> WhenAll(Task<void> first, Task<void> second,
                                                                            More... more) {
        return WhenAll(List(std::move(first), std::move(second), std::move(more)...));
    }
    template <class... More>
    requires(std::same_as<More, Task<void>>&&...) static Task<std::size_t> WhenAny(Task<void> first, Task<void> second,
                                                                                   More... more) {
        return WhenAny(List(std::move(first), std::move(second), std::move(more)...));
    }

private:
    template <class... All>
    static std::vector<Task<void>> List(All... all) {
        std::vector<Task<void>> tasks;
        tasks.reserve(sizeof...(all));
        (tasks.push_back(std::move(all)), ...);
        return tasks;
    }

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
