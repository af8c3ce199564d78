#pragma once
// Task<T>: a C++20 coroutine for flows that take several frames ("wait for this, then that").
//
//   Task<void> ShowIntro(Ref<Panel> panel) {
//       co_await Tasks::Delay(0.5);             // resumes in the Timers phase, 0.5 s later
//       int choice = co_await panel->Choice();  // an Observable<int>: resumes when it COMPLETES
//       co_await PlayOutro(choice);             // another Task: resumes when it finishes
//   }
//   Tasks::Start(this, ShowIntro(panel));       // owned by this component
//
// A task is lazy: calling the coroutine only makes it. It runs when started
// (Tasks::Start, synchronously up to its first suspension), when awaited by another task, or
// when its stream (ToObservable) is subscribed.
//
// What a task may await:
// - an Observable<T> (or a subject): the task resumes when the stream completes, with its
//   LAST value; a stream that fails rethrows its error at the co_await; a stream that
//   completes without a value throws std::runtime_error, except an Observable<Unit>;
// - another Task<T>: its result, or its error rethrown.
// Resumption happens wherever the awaited stream delivers, which is always inside one of the
// engine's phases on the main thread (see Rx.h for which phase each source uses).
//
// Cancellation: destroying a task's owner, cancelling its handle, or the engine shutting down
// destroys the coroutine frames: locals' destructors run (RAII clean-up), every pending await
// disposes its subscription, and the code after the await never runs. Pass coroutine
// parameters by value (Ref<T> for engine objects): the frame outlives the caller's arguments.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/TaskRecord.h"

namespace tx {

template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase {
    std::shared_ptr<TaskRecord> record;    // of the started tree this frame runs in
    std::coroutine_handle<> continuation;  // the awaiting parent, for an awaited child
    std::exception_ptr error;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            TaskPromiseBase& promise = handle.promise();
            if (promise.continuation) {
                // A cancelled tree goes on no further; its owner destroys the frames.
                if (promise.record && promise.record->IsCancelled()) return std::noop_coroutine();
                return promise.continuation;
            }
            if (promise.record) promise.record->FinishRoot(promise.error);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

template <class P>
constexpr void RequireTaskPromise() {
    static_assert(std::is_base_of_v<TaskPromiseBase, P>,
                  "streams and tasks can be awaited only inside a Task coroutine");
}

// co_await of a stream: subscribes when the task suspends, resumes it on completion.
template <class T>
class ObservableAwaiter {
public:
    explicit ObservableAwaiter(Observable<T> source) : source_(std::move(source)) {}
    ObservableAwaiter(const ObservableAwaiter&) = delete;
    ObservableAwaiter& operator=(const ObservableAwaiter&) = delete;
    ~ObservableAwaiter() { subscription_.Dispose(); }  // a frame destroyed while waiting

    bool await_ready() const noexcept { return false; }

    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        RequireTaskPromise<P>();
        record_ = handle.promise().record;
        handle_ = handle;
        if (!record_ || record_->IsCancelled()) return true;
        subscription_ = source_.Subscribe([this](const T& value) { last_ = value; },
                                          [this](std::exception_ptr error) {
                                              error_ = std::move(error);
                                              Finish();
                                          },
                                          [this] { Finish(); });
        if (done_ && !record_->IsCancelled()) return false;  // completed during the subscription
        suspended_ = true;
        return true;
    }

    T await_resume() {
        if (error_) std::rethrow_exception(error_);
        if (!last_) {
            if constexpr (std::is_same_v<T, Unit>)
                return Unit{};
            else
                throw std::runtime_error("the awaited stream completed without a value");
        }
        return std::move(*last_);
    }

private:
    void Finish() {
        done_ = true;
        if (!suspended_) return;
        suspended_ = false;
        // Copies: resuming destroys this awaiter.
        std::shared_ptr<TaskRecord> record = record_;
        std::coroutine_handle<> handle = handle_;
        TaskRecord::Resume(std::move(record), handle);
    }

    Observable<T> source_;
    Disposable subscription_;
    std::shared_ptr<TaskRecord> record_;
    std::coroutine_handle<> handle_;
    std::optional<T> last_;
    std::exception_ptr error_;
    bool done_ = false;
    bool suspended_ = false;
};

// co_await of a task: runs the child in the parent's tree and resumes the parent when it ends.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> child) : child_(child) {}

    bool await_ready() const noexcept { return !child_ || child_.done(); }

    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        RequireTaskPromise<P>();
        TaskPromiseBase& promise = parent.promise();
        if (!promise.record || promise.record->IsCancelled()) return std::noop_coroutine();
        child_.promise().record = promise.record;
        child_.promise().continuation = parent;
        return child_;
    }

    T await_resume() {
        if (!child_) throw std::logic_error("co_await of an empty Task (moved away or already started)");
        TaskPromise<T>& promise = child_.promise();
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>) {
            if (!promise.value) throw std::logic_error("co_await of a Task whose result was taken already");
            T result = std::move(*promise.value);
            promise.value.reset();
            return result;
        }
    }

private:
    std::coroutine_handle<TaskPromise<T>> child_;
};

}  // namespace detail

// What a task's stream yields: its result, or one Unit for Task<void>.
template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    // Holds a coroutine that was not handed to Start / ToObservable.
    bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting runs the task as part of the awaiting one (once: its result is moved out).
    auto operator co_await() & noexcept { return detail::TaskAwaiter<T>(handle_); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T>(handle_); }

    // The task as a stream: the first subscription starts it; every subscriber receives its
    // result (then completion) or its error, also when subscribing after it ended. When the
    // last subscriber leaves before the end, the task is cancelled, and later subscribers get
    // an error.
    Observable<TaskValue<T>> ToObservable(std::source_location where = std::source_location::current()) &&;

    // A task that awaits `source` and returns its last value.
    static Task FromObservable(Observable<TaskValue<T>> source) requires(!std::is_void_v<T>) {
        co_return co_await source;
    }
    static Task FromObservable(Observable<Unit> source) requires std::is_void_v<T> { co_await source; }

    // Hands the coroutine over (to a starter).
    Handle Release() noexcept { return std::exchange(handle_, nullptr); }

private:
    void Destroy() {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }

    Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Streams (and subjects) can be awaited inside a Task.
template <class T>
detail::ObservableAwaiter<T> operator co_await(Observable<T> source) {
    return detail::ObservableAwaiter<T>(std::move(source));
}

template <class T>
Observable<TaskValue<T>> Task<T>::ToObservable(std::source_location where) && {
    using R = TaskValue<T>;
    struct State {
        ~State() {
            if (pending) pending.destroy();
        }
        Handle pending;  // not started yet
        std::weak_ptr<detail::TaskRecord> record;
        std::shared_ptr<detail::SubjectCore<R>> core = std::make_shared<detail::SubjectCore<R>>();
        std::optional<R> result;
        std::exception_ptr error;
        std::size_t subscribers = 0;
        bool done = false;
        bool cancelled = false;
    };
    auto state = std::make_shared<State>();
    state->pending = Release();
    if (!state->pending) return Observable<R>::Throw(std::logic_error("ToObservable of an empty Task"));
    return Observable<R>::Create([state, where](const Observer<R>& o) -> Disposable {
        auto replay = [&] {
            if (state->error) {
                o.OnError(state->error);
            } else {
                if (state->result) o.OnNext(*state->result);
                o.OnCompleted();
            }
        };
        if (state->done) {
            replay();
            return Disposable();
        }
        if (state->cancelled) {
            o.OnError(std::make_exception_ptr(std::runtime_error("the task behind this stream was cancelled")));
            return Disposable();
        }
        Disposable entry = state->core->Subscribe(o);
        ++state->subscribers;
        if (state->pending) {
            Handle handle = state->pending;
            auto record = detail::TaskRecord::Create(handle, where);  // throws without an engine
            state->pending = nullptr;
            state->record = record;
            handle.promise().record = record;
            record->SetLogErrors(false);
            record->SetOnFinal([state, handle] {
                auto& promise = handle.promise();
                state->error = promise.error;
                if constexpr (std::is_void_v<T>)
                    state->result.emplace(Unit{});
                else if (promise.value)
                    state->result.emplace(std::move(*promise.value));
            });
            record->SetOnSettled([state](bool cancelled) {
                if (cancelled) {
                    state->cancelled = true;
                    state->core->OnError(
                        std::make_exception_ptr(std::runtime_error("the task behind this stream was cancelled")));
                    return;
                }
                state->done = true;
                if (state->error) {
                    state->core->OnError(state->error);
                    return;
                }
                if (state->result) state->core->OnNext(*state->result);
                state->core->OnCompleted();
            });
            detail::TaskRecord::Resume(record, handle);
        }
        std::weak_ptr<State> weak = state;
        return Disposable::Create([weak, entry] {
            entry.Dispose();
            auto s = weak.lock();
            if (!s || s->subscribers == 0) return;
            if (--s->subscribers == 0 && !s->done)
                if (auto record = s->record.lock()) record->Cancel();
        });
    });
}

}  // namespace tx
