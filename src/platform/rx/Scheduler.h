#pragma once
// The engine's callbacks and timers as Disposables (the stream layer's clock).
//
// Each call schedules on the current engine and returns a Disposable that cancels; disposing
// it after the callback ran, after the engine shut down, or under another engine is harmless.
// A one-shot callback's Disposable reads as disposed once it has run.
// Scheduling when no engine exists throws std::runtime_error (streams turn it into an error).
#include <cstdint>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/rx/Disposable.h"

namespace tx {

class Scheduler {
public:
    // Once, when `seconds` of the clock have passed (the engine's Timers phase).
    static Disposable After(double seconds, std::function<void()> callback, TimeKind kind = TimeKind::Game);
    // Every `period` seconds (the engine's catch-up rules apply). A repeating callback is the
    // same object on every call, so state it captures persists.
    static Disposable Every(double period, std::function<void()> callback, TimeKind kind = TimeKind::Game);
    // Every frame in the Frame phase, from the next frame on.
    static Disposable EveryFrame(std::function<void()> callback);
    // Once, in the next frame's Frame phase.
    static Disposable NextFrame(std::function<void()> callback);
    // Once, in the main-loop dispatcher's next drain (the Dispatch phase). Not cancellable.
    static void Post(std::function<void()> callback);
    // The current engine's frame number (0 before the first frame).
    static std::uint64_t FrameCount();
};

}  // namespace tx
