/*
 * Steps a play along its timeline. Play and Update set time_ and hand it to EvaluateAt, which
 * switches activation targets, samples animation clips and moves focus transforms, and then sends
 * focus notices and markers. Those handlers may stop, restart or destroy the player, so
 * playSerial_ changes with each start and end, and the callers give up when EvaluateAt returns
 * false. ResetRound has to come before the first evaluation of a round, because focusStates_
 * mirrors the focus tracks and their clips by index.
 */
#include "platform/animation/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {

namespace {
// A marker at 0.1f is 0.10000000149 as a double, so a play time of 0.1 would miss it on that frame
// without this slack.
constexpr double kEndTolerance = 1e-6;

Ease FocusEase(const std::string& name) {
    if (name.empty()) return kDefaultEase;
    auto ease = EaseFromName(name);
    return ease ? *ease : kDefaultEase;
}
}  // namespace

void TimelinePlayer::Reflect(TypeInfo<TimelinePlayer>& t) {
    t.Field("timeline", &TimelinePlayer::timeline);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
}

std::string TimelinePlayer::Where() const {
    Transform* transform = GetTransform();
    return "TimelinePlayer on \"" + (transform ? transform->Path() : std::string("?")) + "\"";
}

// Runs on every Play, so a time line set or changed by code after creation is checked too;
// each fault is logged once.
void TimelinePlayer::Prepare() {
    for (std::string& problem : timeline.Prepare(Where())) {
        if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) continue;
        Log::Error(problem);
        reported_.push_back(std::move(problem));
    }
}

void TimelinePlayer::Awake() { Prepare(); }

void TimelinePlayer::OnEnable() {
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void TimelinePlayer::ResetRound() {
    focusStates_.assign(timeline.focusTracks.size(), {});
    for (std::size_t i = 0; i < timeline.focusTracks.size(); ++i)
        focusStates_[i].assign(timeline.focusTracks[i].clips.size(), FocusState{});
}

void TimelinePlayer::Play() {
    Prepare();
    const bool restart = playing_;
    if (!restart) {
        // A restart keeps the states recorded by the first Play. By now the timeline has switched
        // the objects itself, and Revert would return to that.
        initialActive_.clear();
        for (const ActivationTrack& track : timeline.activationTracks) {
            GameObject* target = track.target.Get();
            initialActive_.push_back(target && target->ActiveSelf());
        }
    }
    playing_ = true;
    ++playSerial_;
    time_ = 0;
    Engine* engine = Engine::TryCurrent();
    // Update skips this frame: a Play on frame 10 first advances on frame 11, so time 0 gets a
    // frame of its own.
    playFrame_ = engine ? engine->FrameCount() : 0;
    ResetRound();
    if (!EvaluateAt(-1, false)) return;
    // An empty time line ends on the next frame (Update), like any other end.
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    Finish();
}

void TimelinePlayer::Finish() {
    // Cleared before anything is sent, so a stopped handler sees an idle player and may call Play;
    // the stopped listeners still run after that.
    playing_ = false;
    ++playSerial_;
    time_ = 0;
    ApplyPostPlayback();
    const Ref<TimelinePlayer> self(this);
    stopped_.OnNext(Unit{});
    if (!self) return;
    RunListeners({});
}

// An empty signal selects the stopped listeners. Listeners added by a callback wait for the next
// round, as only the copies in `due` are run, and a callback that removes itself keeps running on
// its copy.
void TimelinePlayer::RunListeners(const std::string& signal) {
    // Copy: a callback may add or remove listeners, or destroy this player's object.
    std::vector<std::pair<ListenerId, std::function<void()>>> due;
    for (const Listener& l : listeners_) {
        if (l.signal != signal) continue;
        if (l.bound) {
            Object* owner = l.owner.Get();
            if (!owner || owner->IsDestroyPending()) continue;
        }
        due.emplace_back(l.id, l.callback);
    }
    const Ref<TimelinePlayer> self(this);
    for (auto& [id, callback] : due) {
        if (!self || self->IsDestroyPending()) return;
        // Skip listeners removed (or whose owner went) by an earlier callback of this round.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        if (it->bound && (!it->owner || it->owner->IsDestroyPending())) continue;
        callback();
    }
}

void TimelinePlayer::ApplyPostPlayback() {
    for (std::size_t i = 0; i < timeline.activationTracks.size(); ++i) {
        const ActivationTrack& track = timeline.activationTracks[i];
        GameObject* target = track.target.Get();
        if (!target) continue;
        switch (track.postPlayback) {
            case ActivationPostPlayback::LeaveAsIs: break;
            case ActivationPostPlayback::Active: target->SetActive(true); break;
            case ActivationPostPlayback::Inactive: target->SetActive(false); break;
            case ActivationPostPlayback::Revert:
                if (i < initialActive_.size()) target->SetActive(initialActive_[i]);
                break;
        }
    }
}

// The tracks are applied before the first notice goes out, so handlers see the poses of this
// frame; focus notices come before markers. `from` is the time of the previous evaluation, which
// lets clips and markers passed in between be caught. A false return leaves the remaining notices
// unsent.
bool TimelinePlayer::EvaluateAt(double from, bool atEnd) {
    const double t = time_;
    const std::uint64_t serial = playSerial_;
    // Times in content are floats, the play time sums doubles: compare with a small tolerance.
    const double tt = t + kEndTolerance;
    // On the last frame a span that reaches the end still counts as running.
    const double duration = Duration();
    // For a span from 1 to 3 in a timeline of 3 seconds, the last frame has tt = 3.000001, past
    // the end; atEnd keeps the span running. A span without length is never inside.
    auto inside = [&](double start, double end) {
        return tt >= start && end > start && (tt < end || (atEnd && end + kEndTolerance >= duration));
    };

    for (const ActivationTrack& track : timeline.activationTracks) {
        GameObject* target = track.target.Get();
        if (!target) continue;
        bool active = false;
        for (const TimelineSpan& span : track.spans)
            if (inside(span.start, static_cast<double>(span.start) + span.duration)) active = true;
        if (target->ActiveSelf() != active) target->SetActive(active);
    }

    for (const AnimationTrack& track : timeline.animationTracks) {
        GameObject* target = track.target.Get();
        if (!target) continue;
        for (const AnimationTrackClip& clip : track.clips) {
            const double start = clip.start, end = start + clip.Span();
            if (inside(start, end) || (tt >= start && clip.Span() <= 0)) {
                double local = t - start;
                const double length = clip.clip.Length();
                // With a length of 2, a local time of 5 becomes 1, while exactly 2 stays 2 and
                // shows the end pose instead of the first.
                if (clip.clip.loop && length > 0 && local > length) local = std::fmod(local, length);
                clip.clip.Sample(target->GetTransform(), local);
            } else if (tt >= end && from + kEndTolerance < end) {
                // Passed within this frame: leave it at its end pose.
                const double length = clip.clip.Length();
                double local = clip.Span();
                if (clip.clip.loop && length > 0 && local > length) local = std::fmod(local, length);
                clip.clip.Sample(target->GetTransform(), local);
            }
        }
    }

    std::vector<FocusEvent> focusEvents;
    for (std::size_t i = 0; i < timeline.focusTracks.size(); ++i) {
        const FocusTrack& track = timeline.focusTracks[i];
        for (std::size_t c = 0; c < track.clips.size(); ++c) {
            const FocusClip& clip = track.clips[c];
            FocusState& state = focusStates_[i][c];
            if (state.finished || tt < clip.start) continue;
            Transform* bound = track.bound.Get();
            Transform* target = clip.target.Get();
            if (!state.started) {
                state.started = true;
                if (bound) state.from = bound->Position();
                focusEvents.push_back({track.bound, clip.target});
            }
            // Starting at 1 with a duration of 0.5, time 1.25 gives 0.5. A zero duration skips the
            // division.
            double f = clip.duration <= 0 ? 1.0 : std::min(1.0, (t - clip.start) / clip.duration);
            if (f > 1.0 - kEndTolerance) f = 1.0;
            if (bound && target) {
                const Vector3 to = target->Position();
                const float e = Evaluate(FocusEase(clip.ease), static_cast<float>(f));
                Vector3 p = bound->Position();
                p.x = state.from.x + (to.x - state.from.x) * e;
                p.y = state.from.y + (to.y - state.from.y) * e;
                bound->SetPosition(p);
            }
            if (f >= 1.0) state.finished = true;
        }
    }

    const Ref<TimelinePlayer> self(this);
    // self is tested first, as the members cannot be read once the player is gone. The serial
    // catches a handler that restarted the play, when playing_ is true again.
    auto stillOurs = [&] { return self && !self->IsDestroyPending() && playing_ && playSerial_ == serial; };
    for (const FocusEvent& event : focusEvents) {
        focusStarted_.OnNext(event);
        if (!stillOurs()) return false;
    }
    std::vector<std::string> passed;
    // Both limits carry the same tolerance, so consecutive steps meet without overlapping: going
    // from 1.0 to 1.5 to 2.0 sends a marker at 1.5 in the first step only. Names are copied, since
    // a handler may change the markers.
    for (const TimelineMarker& marker : timeline.markers)
        if (marker.time > from + kEndTolerance && marker.time <= tt) passed.push_back(marker.name);
    for (const std::string& name : passed) {
        signals_.OnNext(name);
        if (!stillOurs()) return false;
        RunListeners(name);
        if (!stillOurs()) return false;
    }
    return true;
}

void TimelinePlayer::Update() {
    if (!playing_) return;
    Engine& engine = Engine::Current();
    if (engine.FrameCount() <= playFrame_) return;
    const double duration = Duration();
    const double from = time_;
    time_ += engine.DeltaTime();
    if (time_ < duration - kEndTolerance) {
        EvaluateAt(from, false);
        return;
    }
    if (timeline.loop && duration > 0) {
        // With a duration of 2, a time of 2.2 evaluates the end at 2 and then the new round at
        // 0.2. A time of 6.2 gives 0.2 as well: the whole rounds in between are not played.
        const double over = std::fmod(time_ - duration, duration);
        time_ = duration;
        const std::uint64_t serial = playSerial_;
        if (!EvaluateAt(from, true) || playSerial_ != serial) return;
        time_ = over;
        ResetRound();
        EvaluateAt(-1, false);
        return;
    }
    time_ = duration;
    if (!EvaluateAt(from, true)) return;
    Finish();
}

TimelinePlayer::ListenerId TimelinePlayer::AddStoppedListener(Object* owner, std::function<void()> callback) {
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, Ref<Object>(owner), owner != nullptr, {}, std::move(callback)});
    return id;
}

TimelinePlayer::ListenerId TimelinePlayer::AddSignalListener(Object* owner, std::string name,
                                                             std::function<void()> callback) {
    const ListenerId id = nextListener_++;
    if (name.empty()) Log::Warning(Where() + ": a signal listener without a marker name never runs");
    // An empty signal marks a stopped listener, so a nameless one is stored under a non-empty
    // text; otherwise it would run at the end of a play.
    listeners_.push_back({id, Ref<Object>(owner), owner != nullptr,
                          name.empty() ? std::string("\x01") : std::move(name), std::move(callback)});
    return id;
}

void TimelinePlayer::RemoveListener(ListenerId id) {
    // May be called from a callback, as RunListeners looks each id up again before running it.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace tx
