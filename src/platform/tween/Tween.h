#pragma once
// A handle to one tween (or sequence) run by the engine's TweenManager.
//
// A handle is a small value (slot and serial number); copy it freely. Once the tween has been
// killed — by Kill, by completing with auto-kill on, by its target's destruction or by the
// engine shutting down — every handle to it reads as inactive, and settings, controls and
// queries on it do nothing (queries give zero/false). A handle never dangles.
//
// Settings are chainable and return the handle:
//   Tweens::To(getter, setter, 1.0f, 0.3).SetEase(Ease::OutBack).SetDelay(0.1).OnComplete(done);
// Configure a tween before handing it to a Sequence; a tween inside a sequence is driven by the
// sequence and ignores play controls of its own.
//
// Timing: times are seconds of game time (scaled by the engine's time scale), or of real time
// with SetIgnoreTimeScale. See TweenManager.h for the exact frame on which a tween moves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"

namespace tx {

class Object;

// How a tween with several loops plays them: each from the start (Restart), forth and back
// (Yoyo: odd loops run backwards, retracing the curve), or each continuing from where the
// previous one ended (Incremental: every loop adds end − start once more).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

std::optional<LoopType> LoopTypeFromName(std::string_view name);  // "Restart", "Yoyo", "Incremental"

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;  // an empty handle: inactive

    // --- Settings (before the tween starts, unless said otherwise) ---
    Tween SetEase(Ease ease) const;        // Unset = OutQuad; sequences ignore eases (always linear)
    Tween SetDelay(double seconds) const;  // waited once, before the first loop
    // count = number of plays; -1 = for ever; 0 is taken as 1.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value (taken when the tween starts).
    Tween SetRelative(bool relative = true) const;
    // Runs from the end value to the value the property has now, which is set at once.
    // With SetRelative the start is the current value plus the end value.
    Tween From() const;
    // Starts from the given value (set at once) instead of the value read at start.
    Tween From(float start) const;
    Tween From(Vector2 start) const;
    Tween From(Vector3 start) const;
    Tween From(Color start) const;
    // The engine object this tween belongs to: Tweens::Kill(target) and IsTweening(target)
    // find it, and the tween is killed (never set again) when the object is destroyed.
    Tween SetTarget(Object* target) const;
    Tween SetId(std::string id) const;
    // On (default): the tween is killed when it completes. Off: it stays, paused at its end,
    // and can be rewound, restarted or played backwards.
    Tween SetAutoKill(bool autoKill) const;
    // Follow real time instead of game time (ignored inside a sequence).
    Tween SetIgnoreTimeScale(bool ignore = true) const;

    // --- Callbacks (one of each kind; setting one again replaces it) ---
    Tween OnStart(Callback callback) const;         // once, when it first starts after its delay
    Tween OnUpdate(Callback callback) const;        // after every step that set the value
    Tween OnStepComplete(Callback callback) const;  // at the end of every loop
    Tween OnComplete(Callback callback) const;      // when the last loop ends (also by Complete)
    Tween OnKill(Callback callback) const;          // when killed, however that happens
    Tween OnRewind(Callback callback) const;        // by Rewind, and when playing backwards reaches the start

    // --- Control ---
    void Play() const;   // resume in the current direction (nothing when already at that end)
    void Pause() const;  // stays where it is
    void TogglePause() const;
    void Restart(bool includeDelay = true) const;  // back to the start and play forwards
    void Rewind(bool includeDelay = true) const;   // back to the start, paused
    void PlayForward() const;
    void PlayBackwards() const;  // towards the start, from where it stands (no delay)
    // Jump to the end, firing OnUpdate, OnStepComplete and OnComplete (no effect with infinite loops).
    void Complete() const;
    // Without complete the value stays where it is. OnKill fires either way.
    void Kill(bool complete = false) const;
    // Jump to `time` (seconds after the delay, loops included), paused unless andPlay.
    // Reaching the end this way completes the tween.
    void Goto(double time, bool andPlay = false) const;

    // --- Queries ---
    double Duration(bool includeLoops = true) const;  // infinity with infinite loops
    double Delay() const;
    double Elapsed(bool includeLoops = true) const;  // time played after the delay
    bool IsActive() const;                           // not killed
    bool IsPlaying() const;                          // active, not paused, not at its end
    bool IsComplete() const;                         // reached its end (stays so while auto-kill is off)
    bool IsBackwards() const;
    int Loops() const;  // as set (-1 = infinite)
    int CompletedLoops() const;
    std::string Id() const;
    Object* Target() const;  // null when none or destroyed

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return slot_ == other.slot_ && serial_ == other.serial_; }

protected:
    friend class TweenManager;
    Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;

private:
    // Runs f(manager, record) when the handle is live (defined in Tween.cpp).
    template <class F>
    void Edit(F&& f) const;
    template <class T, class F>
    T Read(T fallback, F&& f) const;
};

}  // namespace tx
