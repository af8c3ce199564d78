#pragma once
// The pause of one part of the scene: a component on the root object of a game (or any
// part) whose things stop together while the rest of the screen goes on.
//
// Pause() pauses every playing top-level tween whose target (SetTarget, or the transform of a
// transform shortcut) lies under the scope's object, the object itself included, and stops
// the scope's clock and its timers; Resume() plays again exactly the tweens that Pause()
// paused (a tween someone else had paused stays paused; one that was killed meanwhile is
// skipped) and lets the clock and the timers go on where they stood. Tweens without a target,
// or with a target elsewhere (panels, music fades, transitions), never stop.
//
// The clock is the scope's own game time: it advances by the engine's game delta time in the
// Update phase, only while the scope is not paused. After/Every timers follow that clock, so
// a timer of the scope never fires during a pause and keeps its phase across it. A timer is
// due once the clock is within a microsecond of its time, so a wave at 1, 2 or 3 s is not lost
// to float rounding of 1/60 s frames. Timers end with the component.
//
// Destroying the scope (or its object) while paused resumes what it paused and is still
// alive, so nothing is left paused by a game that is gone. A tween made during the pause is
// not paused by it (pause again to take it in).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tx {

class PauseScope : public Component {
public:
    using TimerId = std::uint64_t;
    static constexpr double kDueTolerance = 1e-6;
    static constexpr int kMaxCatchUp = 4;  // periods an Every timer fires at most in one frame

    PauseScope();
    ~PauseScope() override;

    // The nearest scope on `object`'s transform or its parents; null when none.
    static PauseScope* Of(const Component* component);

    // Pauses the scope's tweens, clock and timers; pausing again also takes in tweens made since.
    // Returns the number of tweens paused by this call.
    int Pause();
    // Resumes what Pause() paused; nothing when not paused. Returns the number of tweens played.
    int Resume();
    bool Paused() const { return paused_; }

    // Seconds of the scope's clock since it was created (standing still while paused).
    double Time() const { return time_; }
    // `callback` once `seconds` of the scope's clock have passed (checked in the Update phase).
    TimerId After(double seconds, std::function<void()> callback);
    // `callback` every `period` seconds of the scope's clock (first after one period).
    TimerId Every(double period, std::function<void()> callback);
    // Stops a timer; false when it was not pending.
    bool Cancel(TimerId id);
    int PendingTimers() const { return static_cast<int>(timers_.size()); }

    // Advances the clock by `seconds` and runs what is due (what Update does every frame).
    void Advance(double seconds);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Timer {
        double due = 0;
        double period = 0;  // 0: once
        std::shared_ptr<std::function<void()>> callback;
    };

    std::vector<Tween> pausedTweens_;
    bool paused_ = false;
    double time_ = 0;
    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
};

}  // namespace tx
