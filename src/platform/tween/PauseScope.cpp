/*
 * Stops and resumes one part of the scene with a flag, a private clock and the handles of the
 * tweens it paused. Update feeds frame time to Advance, which moves the clock and fires due timers
 * unless the flag is set. Timer callbacks may themselves pause the scope or add and cancel timers
 * while Advance is running.
 */
#include "platform/tween/PauseScope.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace tx {

PauseScope::PauseScope() = default;
PauseScope::~PauseScope() = default;

PauseScope* PauseScope::Of(const Component* component) {
    for (const Transform* t = component ? component->GetTransform() : nullptr; t; t = t->Parent())
        if (auto* scope = t->GetGameObject()->GetComponent<PauseScope>()) return scope;
    return nullptr;
}

int PauseScope::Pause() {
    paused_ = true;
    TweenManager* manager = TweenManager::Get();
    if (!manager || !GetTransform()) return 0;
    std::vector<Tween> now = manager->PauseUnder(GetTransform());
    const int count = static_cast<int>(now.size());
    // Appending keeps the handles from an earlier Pause(), which Resume() would otherwise never
    // play.
    pausedTweens_.insert(pausedTweens_.end(), now.begin(), now.end());
    return count;
}

int PauseScope::Resume() {
    if (!paused_) return 0;
    paused_ = false;
    int played = 0;
    // The member list is emptied before anything plays, so a Pause() reached from this loop would
    // fill a fresh list and not the one being walked.
    std::vector<Tween> tweens = std::move(pausedTweens_);
    pausedTweens_.clear();
    for (const Tween& tween : tweens) {
        if (!tween.IsActive() || tween.IsPlaying() || tween.IsComplete()) continue;
        tween.Play();
        if (tween.IsPlaying()) ++played;
    }
    return played;
}

PauseScope::TimerId PauseScope::After(double seconds, std::function<void()> callback) {
    const TimerId id = nextId_++;
    const double wait = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    timers_[id] = Timer{time_ + wait, 0, std::make_shared<std::function<void()>>(std::move(callback))};
    return id;
}

PauseScope::TimerId PauseScope::Every(double period, std::function<void()> callback) {
    if (!std::isfinite(period) || period <= 0) {
        Log::Error("PauseScope on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) +
                   "\": a repeating timer needs a period above 0 (not " + std::to_string(period) +
                   "); it is not started");
        // Ids start at 1, so 0 names no timer and Cancel(0) returns false.
        return 0;
    }
    const TimerId id = nextId_++;
    timers_[id] = Timer{time_ + period, period, std::make_shared<std::function<void()>>(std::move(callback))};
    return id;
}

bool PauseScope::Cancel(TimerId id) { return timers_.erase(id) > 0; }

void PauseScope::Advance(double seconds) {
    if (paused_) return;
    if (std::isfinite(seconds) && seconds > 0) time_ += seconds;
    // Due timers in the order of their times (then of their making); a timer made or
    // rescheduled by a callback waits for the next round.
    for (int round = 0; round < kMaxCatchUp; ++round) {
        // Callbacks can change the map, so each round works from a snapshot of times and ids. With
        // a period of 1 and one step from 0 to 10, four rounds fire for 1, 2, 3 and 4; the skip
        // after the rounds then moves due from 5 by 6 periods to 11.
        std::vector<std::pair<double, TimerId>> due;
        for (const auto& [id, timer] : timers_)
            if (timer.due <= time_ + kDueTolerance) due.emplace_back(timer.due, id);
        if (due.empty()) return;
        std::sort(due.begin(), due.end());
        for (const auto& [at, id] : due) {
            if (paused_) return;  // a callback paused the scope: the rest waits
            auto it = timers_.find(id);
            if (it == timers_.end()) continue;  // cancelled by an earlier callback
            // This copy keeps the function alive while it runs, even when its timer is erased
            // below or cancelled by the callback itself.
            std::shared_ptr<std::function<void()>> callback = it->second.callback;
            // Counting from the old due time keeps the phase: a timer due at 1 but fired at 1.01
            // is next due at 2, not 2.01.
            if (it->second.period > 0)
                it->second.due += it->second.period;
            else
                timers_.erase(it);
            if (callback && *callback) (*callback)();
        }
    }
    // A long frame: repeating timers skip what they could not catch up.
    for (auto& [id, timer] : timers_)
        if (timer.period > 0 && timer.due <= time_ + kDueTolerance)
            timer.due += (std::floor((time_ + kDueTolerance - timer.due) / timer.period) + 1) * timer.period;
}

void PauseScope::Update() {
    if (Engine* engine = Engine::TryCurrent()) Advance(engine->DeltaTime());
}

void PauseScope::OnDestroy() {
    // Cleared first, so no timer is left once Resume() lifts the pause.
    timers_.clear();
    Resume();
}

}  // namespace tx
