/*
 * Plays named animations on numbered tracks, mixing sprite frames with keyframed motion.
 * SetAnimation repairs the data through Prepare, resets the track's state and shows the first
 * pose; Update then advances each running track, wraps or ends it, shows the result through Apply
 * and sends completions last. A track refers to its animation by index into `animations`, so the
 * entries must keep their places while a track uses them. Completion handlers may call back into
 * the player, which is why Update checks its state again after each one.
 */
#include "platform/animation/SkeletonAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/AnimationTargets.h"
#include "platform/content/AssetKind.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

namespace {
// Summed frame times can fall a hair short of the exact value. Without this slack a play could end
// a frame late, or a sprite change one frame late.
constexpr double kEndTolerance = 1e-6;
}

void SkeletonAnimation::Reflect(TypeInfo<SkeletonAnimation>& t) {
    t.Field("name", &SkeletonAnimation::name);
    t.Field("frames", &SkeletonAnimation::frames, AssetKind::Sprite);
    t.Field("frameRate", &SkeletonAnimation::frameRate);
    t.Field("tracks", &SkeletonAnimation::tracks);
    t.Field("length", &SkeletonAnimation::length);
}

double SkeletonAnimation::Length() const {
    if (std::isfinite(length) && length > 0) return length;
    double end = 0;
    // The rate is tested because Length may be called before Prepare has replaced a bad one. 24
    // frames at 12 per second last 2 s; a last key at 2.5 s would make the result 2.5.
    if (!frames.empty() && frameRate > 0) end = frames.size() / static_cast<double>(frameRate);
    AnimationClip motion;
    motion.tracks = tracks;
    return std::max(end, motion.Length());
}

void SkeletonAnimationPlayer::Reflect(TypeInfo<SkeletonAnimationPlayer>& t) {
    t.Field("animations", &SkeletonAnimationPlayer::animations);
    t.Field("startAnimation", &SkeletonAnimationPlayer::startAnimation);
    t.Field("timeScale", &SkeletonAnimationPlayer::timeScale);
}

std::string SkeletonAnimationPlayer::Where() const {
    Transform* transform = GetTransform();
    return "SkeletonAnimationPlayer on \"" + (transform ? transform->Path() : std::string("?")) + "\"";
}

// Runs on creation and on every SetAnimation, so animations set by code are checked and
// sorted too; each fault is logged once.
void SkeletonAnimationPlayer::Prepare() {
    const std::string where = Where();
    std::vector<std::string> problems;
    if (!std::isfinite(timeScale) || timeScale < 0) {
        problems.push_back(where + ": timeScale " + std::to_string(timeScale) + " is not a speed; 1 is used");
        timeScale = 1;
    }
    for (SkeletonAnimation& animation : animations) {
        const std::string at = where + " animation \"" + animation.name + "\"";
        if (!std::isfinite(animation.frameRate) || animation.frameRate <= 0) {
            // A bad rate is replaced either way, but it is only worth a message when there are
            // frames to show at that rate.
            if (!animation.frames.empty())
                problems.push_back(at + ": frameRate " + std::to_string(animation.frameRate) +
                                   " is not a rate; 12 is used");
            animation.frameRate = 12;
        }
        AnimationClip motion;
        motion.name = animation.name;
        motion.length = animation.length;
        // The tracks are lent to a temporary clip so that its Prepare can check and sort them.
        // They must be moved back afterwards, or the animation would lose its keys; the length
        // comes back too, as it may have been reset to 0.
        motion.tracks = std::move(animation.tracks);
        for (std::string& problem : motion.Prepare(where)) problems.push_back(std::move(problem));
        animation.tracks = std::move(motion.tracks);
        animation.length = motion.length;
    }
    for (std::string& problem : problems) {
        // An unknown ease stays in the data and is found again by each Prepare, so messages
        // already logged are recognised by their text.
        if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) continue;
        Log::Error(problem);
        reported_.push_back(std::move(problem));
    }
}

void SkeletonAnimationPlayer::Awake() { Prepare(); }

// The flag is set before the attempt, so a later enable neither restarts the animation nor retries
// a name that failed. While startAnimation is empty the flag stays clear, and a name set later
// still starts at the next enable.
void SkeletonAnimationPlayer::OnEnable() {
    if (!autoStarted_ && !startAnimation.empty()) {
        autoStarted_ = true;
        SetAnimation(0, startAnimation, true);
    }
}

// The first match wins when names repeat. The pointer is good only until `animations` changes, so
// SetAnimation turns it into an index.
const SkeletonAnimation* SkeletonAnimationPlayer::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// Both failures return before the track is touched, so whatever it was playing goes on.
bool SkeletonAnimationPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    Prepare();
    if (track < 0) {
        Log::Error(Where() + ": track " + std::to_string(track) + " does not exist");
        return false;
    }
    const SkeletonAnimation* animation = FindAnimation(name);
    if (!animation) {
        Log::Error(Where() + ": no animation \"" + std::string(name) + "\"");
        return false;
    }
    // Tracks created on the way stay idle with animation -1: setting track 3 on a new player
    // leaves 0 to 2 empty. Growing can move the states, so a TrackState reference must not be used
    // after a call that may end up here.
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    TrackState& state = tracks_[track];
    state.animation = static_cast<int>(animation - animations.data());
    state.loop = loop;
    state.complete = false;
    state.time = 0;
    Engine* engine = Engine::TryCurrent();
    // Update skips the track until the frame count passes this value, so the first pose is not
    // advanced in the frame that set it.
    state.startFrame = engine ? engine->FrameCount() : 0;
    Apply(state);
    return true;
}

// The vector is not shortened, so other tracks keep their numbers. The object keeps the last pose
// shown, and no completion is sent.
void SkeletonAnimationPlayer::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[track] = TrackState{};
}

std::string SkeletonAnimationPlayer::CurrentAnimation(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || tracks_[track].animation < 0) return {};
    return animations[tracks_[track].animation].name;
}

bool SkeletonAnimationPlayer::IsLooping(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() && tracks_[track].animation >= 0 &&
           tracks_[track].loop;
}

bool SkeletonAnimationPlayer::IsComplete(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() && tracks_[track].animation >= 0 &&
           tracks_[track].complete;
}

double SkeletonAnimationPlayer::TrackTime(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return 0;
    return tracks_[track].time;
}

int SkeletonAnimationPlayer::CurrentFrame(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || tracks_[track].animation < 0) return -1;
    const SkeletonAnimation& animation = animations[tracks_[track].animation];
    if (animation.frames.empty()) return -1;
    const double t = tracks_[track].time;
    // At 12 frames per second, 0.25 s gives index 3, and so does a time just below it thanks to
    // the tolerance.
    const int index = static_cast<int>(std::floor(t * animation.frameRate + kEndTolerance));
    // With 24 frames, time 2 gives index 24, which is held at 23. The last frame also stays up
    // when the animation outlasts its frames.
    return std::clamp(index, 0, static_cast<int>(animation.frames.size()) - 1);
}

void SkeletonAnimationPlayer::Apply(TrackState& state) {
    const SkeletonAnimation& animation = animations[state.animation];
    if (!animation.tracks.empty()) {
        AnimationClip motion;  // sampling view of the animation's tracks
        motion.length = static_cast<float>(animation.Length());
        motion.tracks = animation.tracks;
        motion.Sample(GetTransform(), state.time);
    }
    // The index is worked out from the address, so `state` must be an element of tracks_, not a
    // copy.
    const int track = static_cast<int>(&state - tracks_.data());
    const int frame = CurrentFrame(track);
    if (frame < 0) return;
    if (GameObject* object = GetGameObject())
        for (std::size_t c = 0; c < object->ComponentCount(); ++c)
            if (auto* target = dynamic_cast<SpriteFrameTarget*>(object->ComponentAt(c)))
                target->SetAnimatedSprite(animation.frames[frame]);
}

void SkeletonAnimationPlayer::Update() {
    Engine& engine = Engine::Current();
    const Ref<SkeletonAnimationPlayer> self(this);
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackState& state = tracks_[i];
        if (state.animation < 0 || state.complete || engine.FrameCount() <= state.startFrame) continue;
        const SkeletonAnimation& animation = animations[state.animation];
        // Copied because a handler may change `animations` while the name is still being sent.
        const std::string name = animation.name;
        const double length = animation.Length();
        state.time += engine.DeltaTime() * timeScale;
        int cycles = 0;
        if (state.time >= length - kEndTolerance) {
            // A looping animation of length 0 would divide by zero below, so it ends like a play
            // once.
            if (state.loop && length > 0) {
                // One long frame can cover several cycles: with length 1 and time 2.3, cycles is
                // 2, the time becomes 0.3 and the name is sent twice. The max below catches a time
                // that was within the tolerance just short of the end.
                cycles = static_cast<int>(std::floor((state.time + kEndTolerance) / length));
                state.time = std::max(0.0, state.time - cycles * length);
            } else {
                state.time = length;
                state.complete = true;
                cycles = 1;
            }
        }
        // Shown before the handlers run, so they see the finished pose and one they set is not
        // overwritten.
        Apply(state);
        // A play advanced here began in an earlier frame, so a handler that restarts even the same
        // animation changes startFrame. The old play's remaining completions are then dropped.
        const std::uint64_t started = state.startFrame;
        for (int c = 0; c < cycles; ++c) {
            completed_.OnNext(name);
            // A handler may destroy the player or set another animation on this track.
            if (!self || IsDestroyPending()) return;
            if (i >= tracks_.size() || tracks_[i].startFrame != started ||
                CurrentAnimation(static_cast<int>(i)) != name)
                break;
        }
    }
}

}  // namespace tx
