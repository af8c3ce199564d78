/*
 * Plays one clip at a time on the component's own tree. Start resets the play state and shows the
 * first pose; Update then moves time_ by the signed speed_, samples, and sends the name when an
 * end is reached. The running clip is remembered by name in current_ and looked up again at each
 * step, so `clips` may grow or reallocate during a play.
 */
#include "platform/animation/ClipAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

namespace {
constexpr double kEndTolerance = 1e-6;  // frame times summed in floating point land a hair short
}

void ClipAnimation::Reflect(TypeInfo<ClipAnimation>& t) {
    t.Field("clips", &ClipAnimation::clips);
    t.Field("defaultClip", &ClipAnimation::defaultClip);
    t.Field("playAutomatically", &ClipAnimation::playAutomatically);
}

std::string ClipAnimation::Where() const {
    Transform* transform = GetTransform();
    return "ClipAnimation on \"" + (transform ? transform->Path() : std::string("?")) + "\"";
}

// Runs on creation and on every play, so clips set by code after creation are checked and
// sorted too; each fault is logged once.
void ClipAnimation::PrepareClips() {
    const std::string where = Where();
    std::vector<std::string> problems;
    for (AnimationClip& clip : clips)
        for (std::string& problem : clip.Prepare(where)) problems.push_back(std::move(problem));
    // Compares each clip with the earlier ones. Three clips of one name produce three identical
    // lines here, which the filter on reported_ below reduces to one.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (clips[i].name == clips[j].name)
                problems.push_back(where + ": two clips are named \"" + clips[i].name + "\"; the first one plays");
    for (std::string& problem : problems) {
        if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) continue;
        Log::Error(problem);
        reported_.push_back(std::move(problem));
    }
}

void ClipAnimation::Awake() { PrepareClips(); }

// current_ keeps its name after a play ends or is stopped, so enabling the component again does
// not restart the automatic play. A play started by code beforehand also takes precedence.
void ClipAnimation::OnEnable() {
    if (playAutomatically && !playing_ && current_.empty()) Play();
}

// A defaultClip that matches nothing gives null; the first clip stands in only when defaultClip is
// empty. The pointer leads into `clips` and is invalid once that vector reallocates.
const AnimationClip* ClipAnimation::FindClip(std::string_view name) {
    if (name.empty()) {
        if (defaultClip.empty()) return clips.empty() ? nullptr : &clips.front();
        name = defaultClip;
    }
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void ClipAnimation::AddClip(AnimationClip clip) {
    clips.push_back(std::move(clip));
    PrepareClips();
}

double ClipAnimation::Length(std::string_view name) {
    if (const AnimationClip* clip = FindClip(name)) return clip->Length();
    Log::Warning(Where() + ": no clip \"" + std::string(name.empty() ? defaultClip : name) + "\" to measure");
    return 0;
}

bool ClipAnimation::Play(std::string_view name) { return Start(name, 1); }
bool ClipAnimation::PlayBackward(std::string_view name) { return Start(name, -1); }

bool ClipAnimation::Start(std::string_view name, double speed) {
    PrepareClips();
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Error(Where() + ": no clip \"" + std::string(name.empty() ? defaultClip : name) + "\" to play");
        return false;
    }
    // Taken from the clip found, not from the argument, which is empty when the default clip is
    // asked for.
    current_ = clip->name;
    speed_ = speed;
    time_ = speed > 0 ? 0 : clip->Length();
    playing_ = true;
    Engine* engine = Engine::TryCurrent();
    playFrame_ = engine ? engine->FrameCount() : 0;
    reportedMissing_.clear();
    SampleNow();
    return true;
}

// Leaves time_ and current_ alone, so Time() and CurrentClip() still describe the stopped play.
void ClipAnimation::Stop() { playing_ = false; }

void ClipAnimation::SampleNow() {
    const AnimationClip* clip = FindClip(current_);
    if (!clip) return;
    std::vector<std::string> missing;
    clip->Sample(GetTransform(), time_, &missing);
    for (const std::string& path : missing) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), path) != reportedMissing_.end()) continue;
        reportedMissing_.push_back(path);
        Log::Warning(Where() + " clip \"" + current_ + "\": no object \"" + path + "\" to animate");
    }
}

void ClipAnimation::Update() {
    if (!playing_) return;
    Engine& engine = Engine::Current();
    if (engine.FrameCount() <= playFrame_) return;  // started this frame: the first step is the next frame's
    const AnimationClip* clip = FindClip(current_);
    if (!clip) {  // the clip list was changed under the play
        playing_ = false;
        return;
    }
    const double length = clip->Length();
    time_ += engine.DeltaTime() * speed_;
    bool finished = false;
    // fmod keeps the overshoot, so the loop does not drift: with length 2, time 2.3 becomes 0.3,
    // and -0.3 on a backward play becomes 1.7. Zero length is kept out because fmod by zero gives
    // NaN.
    if (clip->loop && length > 0) {
        time_ = std::fmod(time_, length);
        if (time_ < 0) time_ += length;
    } else if (speed_ > 0 ? time_ >= length - kEndTolerance : time_ <= kEndTolerance) {
        // Snaps to the exact end, so a time accepted within the tolerance, such as 0.9999995 of 1,
        // still shows the final pose.
        time_ = speed_ > 0 ? length : 0;
        finished = true;
    }
    SampleNow();
    if (finished) {
        // Cleared before the name is sent, so that a handler may call Play and its new play stays
        // running. The name is copied because such a call overwrites current_.
        playing_ = false;
        const std::string name = current_;
        completed_.OnNext(name);
    }
}

}  // namespace tx
