/*
 * Builds streams over the engine's timers, its frames and the destruction of objects. Making a
 * stream schedules nothing: the lambda given to Create sets up a callback at subscription, puts a
 * copy of the observer into it and returns the Disposable that cancels it. One-shot sources send
 * OnNext before OnCompleted, because a sink ignores values after the terminal signal. Counters
 * belong to one subscription, while WaitUntil's predicate is shared by all subscriptions to its
 * stream.
 */
#include "platform/rx/Rx.h"

#include <memory>

#include "platform/rx/ObjectLifetime.h"
#include "platform/scene/GameObject.h"

namespace tx {

Observable<Unit> Rx::Timer(double seconds, TimeKind kind) {
    return Observable<Unit>::Create([seconds, kind](const Observer<Unit>& o) {
        return Scheduler::After(
            seconds,
            [o] {
                o.OnNext(Unit{});
                o.OnCompleted();
            },
            kind);
    });
}

Observable<std::int64_t> Rx::Interval(double period, TimeKind kind) {
    return Observable<std::int64_t>::Create([period, kind](const Observer<std::int64_t>& o) {
        // The engine copies periodic callbacks when it runs them: the count lives outside.
        auto count = std::make_shared<std::int64_t>(0);
        return Scheduler::Every(
            period, [o, count] { o.OnNext((*count)++); }, kind);
    });
}

Observable<Unit> Rx::TimerFrame(int frames) {
    // Only counts of 2 or more get past these two lines, so the cast to unsigned below never sees
    // a negative number.
    if (frames <= 0) return Observable<Unit>::Return(Unit{});
    if (frames == 1) return NextFrame();
    return Observable<Unit>::Create([frames](const Observer<Unit>& o) {
        // Fixed at subscription: with frames = 3 in frame 10, due is 13, so the calls in frames 11
        // and 12 return early and the one in 13 delivers.
        const std::uint64_t due = Scheduler::FrameCount() + static_cast<std::uint64_t>(frames);
        return Scheduler::EveryFrame([o, due] {
            if (Scheduler::FrameCount() < due) return;
            o.OnNext(Unit{});
            o.OnCompleted();  // the subscription's end cancels this callback
        });
    });
}

Observable<Unit> Rx::NextFrame() {
    return Observable<Unit>::Create([](const Observer<Unit>& o) {
        return Scheduler::NextFrame([o] {
            o.OnNext(Unit{});
            o.OnCompleted();
        });
    });
}

Observable<std::int64_t> Rx::EveryUpdate() {
    return Observable<std::int64_t>::Create([](const Observer<std::int64_t>& o) {
        auto count = std::make_shared<std::int64_t>(0);
        return Scheduler::EveryFrame([o, count] { o.OnNext((*count)++); });
    });
}

Observable<Unit> Rx::WaitUntil(std::function<bool()> predicate) {
    // Shared, so that a predicate with state keeps it (the engine copies frame callbacks).
    auto check = std::make_shared<std::function<bool()>>(std::move(predicate));
    return Observable<Unit>::Create([check](const Observer<Unit>& o) -> Disposable {
        // When the condition holds already, nothing is scheduled, so there is nothing to cancel
        // and the Disposable is empty.
        if ((*check)()) {
            o.OnNext(Unit{});
            o.OnCompleted();
            return Disposable();
        }
        return Scheduler::EveryFrame([o, check] {
            bool done = false;
            // Only the predicate is guarded here, as the sink catches what handlers throw. OnError
            // stops the sink, which then disposes this frame callback.
            try {
                done = (*check)();
            } catch (...) {
                o.OnError(std::current_exception());
                return;
            }
            if (!done) return;
            o.OnNext(Unit{});
            o.OnCompleted();
        });
    });
}

namespace {
template <class T>
Observable<Unit> DestroyedSignalOf(T* owner) {
    const Ref<T> ref(owner);  // the stream may be subscribed long after it was made
    return Observable<Unit>::Create([ref](const Observer<Unit>& o) {
        // The owner is looked up at each subscription, not when the stream is made.
        return ObjectLifetime::WhenDestroyed(ref.Get(), [o] {
            o.OnNext(Unit{});
            o.OnCompleted();
        });
    });
}
}  // namespace

namespace detail {
Observable<Unit> DestroyedSignal(Component* owner) { return DestroyedSignalOf(owner); }
Observable<Unit> DestroyedSignal(GameObject* owner) { return DestroyedSignalOf(owner); }
}  // namespace detail

Observable<Unit> Rx::OnDestroyAsObservable(Component* owner) { return detail::DestroyedSignal(owner); }
Observable<Unit> Rx::OnDestroyAsObservable(GameObject* owner) { return detail::DestroyedSignal(owner); }

}  // namespace tx
