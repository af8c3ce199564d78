/*
 * Turns calls on a small handle into work on the record that the TweenManager holds for it. Edit
 * serves the settings and controls and Read serves the queries; both look the record up at the
 * moment of the call, so the handle itself keeps no tween state. Simple settings write the record
 * directly, while whatever affects playback or start values is passed to the manager. Play
 * controls, delay and loops first ask IsTopLevelControllable, which is how a tween inside a
 * sequence is left to its sequence.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace tx {

// The match is exact, including case; other text gives no value instead of falling back to
// Restart.
std::optional<LoopType> LoopTypeFromName(std::string_view name) {
    if (name == "Restart") return LoopType::Restart;
    if (name == "Yoyo") return LoopType::Yoyo;
    if (name == "Incremental") return LoopType::Incremental;
    return std::nullopt;
}

// Without a manager or a live record f is not called, so the change is silently dropped and the
// chain can go on. The record reference is meant for use inside f only; keep the handle, not the
// reference.
template <class F>
void Tween::Edit(F&& f) const {
    TweenManager* manager = TweenManager::Active();
    if (!manager) return;
    if (auto* record = manager->Find(slot_, serial_)) f(*manager, *record);
}

// T is deduced from the fallback alone and the result of f is converted to it, so the type of the
// fallback decides what a query returns.
template <class T, class F>
T Tween::Read(T fallback, F&& f) const {
    const TweenManager* manager = TweenManager::Active();
    if (!manager) return fallback;
    if (const auto* record = manager->Find(slot_, serial_)) return f(*manager, *record);
    return fallback;
}

// --- Settings ---

Tween Tween::SetEase(Ease ease) const {
    Edit([&](TweenManager&, auto& r) {
        // Unset is resolved here, so this setter never stores it in the record. For a sequence the
        // call changes nothing.
        if (r.kind != TweenManager::Kind::Sequence) r.ease = ease == Ease::Unset ? kDefaultEase : ease;
    });
    return *this;
}

Tween Tween::SetDelay(double seconds) const {
    Edit([&](TweenManager& m, auto& r) {
        if (!m.IsTopLevelControllable(slot_, "SetDelay")) return;
        // Negative, infinite and NaN delays all become 0.
        r.delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    });
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    Edit([&](TweenManager& m, auto& r) {
        if (!m.IsTopLevelControllable(slot_, "SetLoops")) return;
        // Any negative count is stored as -1 and 0 as 1: -3 gives -1, 0 gives 1 and 5 stays 5.
        r.loops = count < 0 ? -1 : count == 0 ? 1 : count;
        // A sequence plays Incremental loops as Restart.
        r.loopType = r.kind == TweenManager::Kind::Sequence && type == LoopType::Incremental ? LoopType::Restart : type;
    });
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    Edit([&](TweenManager& m, auto&) { m.DoSetRelative(slot_, relative); });
    return *this;
}

Tween Tween::From() const {
    // There is no start value to pass, hence the null pointer, and the record's own kind is given
    // because no argument type could differ from it.
    Edit([&](TweenManager& m, auto& r) { m.DoFrom(slot_, TweenManager::FromMode::FromEnd, nullptr, r.kind); });
    return *this;
}

Tween Tween::From(float start) const {
    Edit([&](TweenManager& m, auto&) {
        // Start values of all types travel in the same four-number form, with unused places set to
        // 0; the kind passed along says which type the caller gave. The pointer refers to a local,
        // so it is valid only during the DoFrom call.
        const TweenManager::Values v{{start, 0, 0, 0}};
        m.DoFrom(slot_, TweenManager::FromMode::FromValue, &v, TweenManager::Kind::Float);
    });
    return *this;
}

Tween Tween::From(Vector2 start) const {
    Edit([&](TweenManager& m, auto&) {
        const TweenManager::Values v{{start.x, start.y, 0, 0}};
        m.DoFrom(slot_, TweenManager::FromMode::FromValue, &v, TweenManager::Kind::Vector2);
    });
    return *this;
}

Tween Tween::From(Vector3 start) const {
    Edit([&](TweenManager& m, auto&) {
        const TweenManager::Values v{{start.x, start.y, start.z, 0}};
        m.DoFrom(slot_, TweenManager::FromMode::FromValue, &v, TweenManager::Kind::Vector3);
    });
    return *this;
}

Tween Tween::From(Color start) const {
    Edit([&](TweenManager& m, auto&) {
        // A colour fills all four places, so alpha is part of the start value.
        const TweenManager::Values v{{start.r, start.g, start.b, start.a}};
        m.DoFrom(slot_, TweenManager::FromMode::FromValue, &v, TweenManager::Kind::Color);
    });
    return *this;
}

Tween Tween::SetTarget(Object* target) const {
    Edit([&](TweenManager& m, auto&) { m.DoSetTarget(slot_, target); });
    return *this;
}

Tween Tween::SetId(std::string id) const {
    // The lambda captures by reference, so this moves the by-value parameter into the record. With
    // a dead handle it does not run, and the text is dropped with the parameter.
    Edit([&](TweenManager&, auto& r) { r.id = std::move(id); });
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    Edit([&](TweenManager&, auto& r) { r.autoKill = autoKill; });
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
    Edit([&](TweenManager&, auto& r) { r.ignoreTimeScale = ignore; });
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    // Assignment replaces the earlier callback, and an empty function removes it. Like the other
    // callback setters, this does not ask IsTopLevelControllable, so it also works on a tween
    // inside a sequence.
    Edit([&](TweenManager&, auto& r) { r.onStart = std::move(callback); });
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    Edit([&](TweenManager&, auto& r) { r.onUpdate = std::move(callback); });
    return *this;
}

Tween Tween::OnStepComplete(Callback callback) const {
    Edit([&](TweenManager&, auto& r) { r.onStepComplete = std::move(callback); });
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    Edit([&](TweenManager&, auto& r) { r.onComplete = std::move(callback); });
    return *this;
}

Tween Tween::OnKill(Callback callback) const {
    Edit([&](TweenManager&, auto& r) { r.onKill = std::move(callback); });
    return *this;
}

Tween Tween::OnRewind(Callback callback) const {
    Edit([&](TweenManager&, auto& r) { r.onRewind = std::move(callback); });
    return *this;
}

// --- Control ---

void Tween::Play() const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "Play")) m.DoPlay(slot_);
    });
}

void Tween::Pause() const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "Pause")) m.DoPause(slot_);
    });
}

void Tween::TogglePause() const {
    Edit([&](TweenManager& m, auto& r) {
        if (!m.IsTopLevelControllable(slot_, "TogglePause")) return;
        // The flag is read only after the check above, since it decides the direction of the
        // toggle for a top-level tween.
        if (r.playing)
            m.DoPause(slot_);
        else
            m.DoPlay(slot_);
    });
}

void Tween::Restart(bool includeDelay) const {
    Edit([&](TweenManager& m, auto&) {
        // Restart and Rewind share DoRestart; the last argument is what differs, true to play on
        // from the start and false to stay there.
        if (m.IsTopLevelControllable(slot_, "Restart")) m.DoRestart(slot_, includeDelay, true);
    });
}

void Tween::Rewind(bool includeDelay) const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "Rewind")) m.DoRestart(slot_, includeDelay, false);
    });
}

void Tween::PlayForward() const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "PlayForward")) m.DoPlayForward(slot_);
    });
}

void Tween::PlayBackwards() const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "PlayBackwards")) m.DoPlayBackwards(slot_);
    });
}

void Tween::Complete() const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "Complete")) m.DoComplete(slot_);
    });
}

void Tween::Kill(bool complete) const {
    // Allowed inside a sequence: the tween stops taking part in it.
    Edit([&](TweenManager& m, auto&) { m.DoKill(slot_, complete); });
}

void Tween::Goto(double time, bool andPlay) const {
    Edit([&](TweenManager& m, auto&) {
        if (m.IsTopLevelControllable(slot_, "Goto")) m.DoGoto(slot_, time, andPlay);
    });
}

// --- Queries ---

double Tween::Duration(bool includeLoops) const {
    // The record's duration covers a single loop, so the full length has to come from
    // FullDuration.
    return Read(0.0,
                [&](const TweenManager& m, const auto& r) { return includeLoops ? m.FullDuration(r) : r.duration; });
}

double Tween::Delay() const {
    return Read(0.0, [](const TweenManager&, const auto& r) { return r.delay; });
}

double Tween::Elapsed(bool includeLoops) const {
    return Read(0.0, [&](const TweenManager&, const auto& r) {
        if (includeLoops) return r.position;
        // A finished tween needs its own case: after 3 loops of 0.3 s, position is 0.9 and the
        // subtraction below would give 0 instead of 0.3.
        if (r.complete) return r.duration;
        // Takes the finished loops off the total: position 0.7 with 2 loops of 0.3 s done leaves
        // 0.1. The clamp keeps rounding in the product from giving a tiny negative time.
        return std::max(0.0, r.position - r.completedLoops * r.duration);
    });
}

bool Tween::IsActive() const {
    // Getting as far as the lambda already proves that the record was found, so its content does
    // not matter.
    return Read(false, [](const TweenManager&, const auto&) { return true; });
}

bool Tween::IsPlaying() const {
    return Read(false, [](const TweenManager& m, const auto& r) {
        // A top-level tween answers from its own flag. A nested one answers through TopPlaying, so
        // its own playing flag is not consulted, and it stops counting as playing once it is
        // complete.
        return r.parent == TweenManager::kNoSlot ? r.playing : !r.complete && m.TopPlaying(r);
    });
}

bool Tween::IsComplete() const {
    return Read(false, [](const TweenManager&, const auto& r) { return r.complete; });
}

bool Tween::IsBackwards() const {
    return Read(false, [](const TweenManager&, const auto& r) { return r.backwards; });
}

int Tween::Loops() const {
    // SetLoops never stores 0, so a 0 from here points to a dead handle.
    return Read(0, [](const TweenManager&, const auto& r) { return r.loops; });
}

int Tween::CompletedLoops() const {
    return Read(0, [](const TweenManager&, const auto& r) { return r.completedLoops; });
}

std::string Tween::Id() const {
    return Read(std::string(), [](const TweenManager&, const auto& r) { return r.id; });
}

Object* Tween::Target() const {
    // The cast is needed because a bare nullptr would make T the null pointer type and not
    // Object*. A targetInstance of 0 means no target is set, and then the reference is not asked
    // at all.
    return Read(static_cast<Object*>(nullptr),
                [](const TweenManager&, const auto& r) { return r.targetInstance != 0 ? r.target.Get() : nullptr; });
}

}  // namespace tx
