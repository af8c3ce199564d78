#pragma once
// Sources of the stream layer that come from the engine: time, frames, object lifetime.
//
// Phases: timers (Timer, Interval, Delay) deliver in the engine's Timers phase; frame sources
// (TimerFrame, NextFrame, EveryUpdate, WaitUntil, DelayFrame) in the Frame phase, "from the
// next frame on" meaning the first Frame phase that starts after the subscription.
// Game time is scaled and stops at a time scale of 0; TimeKind::Real follows real time.
#include <cstdint>
#include <functional>

#include "platform/rx/Observable.h"

namespace tx {

class Rx {
public:
    // One Unit when `seconds` have passed, then completion.
    static Observable<Unit> Timer(double seconds, TimeKind kind = TimeKind::Game);
    // 0, 1, 2, ... every `period` seconds (the first after one period); never completes.
    static Observable<std::int64_t> Interval(double period, TimeKind kind = TimeKind::Game);
    // One Unit in the `frames`-th frame after the subscription, then completion (at once for
    // frames <= 0).
    static Observable<Unit> TimerFrame(int frames);
    // One Unit in the next frame, then completion.
    static Observable<Unit> NextFrame();
    // 0, 1, 2, ... once a frame, from the next frame on; never completes.
    static Observable<std::int64_t> EveryUpdate();
    // One Unit as soon as `predicate()` holds, then completion: checked at the subscription,
    // then once a frame. A predicate that throws fails the stream.
    static Observable<Unit> WaitUntil(std::function<bool()> predicate);
    // One Unit when `owner` is destroyed, then completion (at once when it is null or its
    // destruction is pending).
    static Observable<Unit> OnDestroyAsObservable(Component* owner);
    static Observable<Unit> OnDestroyAsObservable(GameObject* owner);
};

}  // namespace tx
