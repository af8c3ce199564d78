/*
 * Describes a timeline's data to the content registry, works out how long it lasts, and checks it.
 * Prepare repairs times in place, sorts the markers and returns the faults as text; Duration uses
 * the declared value or else the latest end found among the tracks and markers. Clips inside
 * animation tracks are left to AnimationClip for both their length and their checks.
 */
#include "platform/animation/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {

void TimelineSpan::Reflect(TypeInfo<TimelineSpan>& t) {
    t.Field("start", &TimelineSpan::start);
    t.Field("duration", &TimelineSpan::duration);
}

void ActivationTrack::Reflect(TypeInfo<ActivationTrack>& t) {
    t.Field("target", &ActivationTrack::target);
    t.Field("spans", &ActivationTrack::spans);
    t.Field("postPlayback", &ActivationTrack::postPlayback);
}

void AnimationTrackClip::Reflect(TypeInfo<AnimationTrackClip>& t) {
    t.Field("start", &AnimationTrackClip::start);
    t.Field("duration", &AnimationTrackClip::duration);
    t.Field("clip", &AnimationTrackClip::clip);
}

// A duration of 0 stands for the clip's own length: a clip whose last key is at 1.5 spans 1.5, but
// 3 once a duration of 3 is given.
double AnimationTrackClip::Span() const { return duration > 0 ? duration : clip.Length(); }

void AnimationTrack::Reflect(TypeInfo<AnimationTrack>& t) {
    t.Field("target", &AnimationTrack::target);
    t.Field("clips", &AnimationTrack::clips);
}

void FocusClip::Reflect(TypeInfo<FocusClip>& t) {
    t.Field("start", &FocusClip::start);
    t.Field("duration", &FocusClip::duration);
    t.Field("target", &FocusClip::target);
    t.Field("ease", &FocusClip::ease);
}

void FocusTrack::Reflect(TypeInfo<FocusTrack>& t) {
    t.Field("bound", &FocusTrack::bound);
    t.Field("clips", &FocusTrack::clips);
}

void TimelineMarker::Reflect(TypeInfo<TimelineMarker>& t) {
    t.Field("time", &TimelineMarker::time);
    t.Field("name", &TimelineMarker::name);
}

void TimelineAsset::Reflect(TypeInfo<TimelineAsset>& t) {
    t.Field("duration", &TimelineAsset::duration);
    t.Field("loop", &TimelineAsset::loop);
    t.Field("activationTracks", &TimelineAsset::activationTracks);
    t.Field("animationTracks", &TimelineAsset::animationTracks);
    t.Field("focusTracks", &TimelineAsset::focusTracks);
    t.Field("markers", &TimelineAsset::markers);
}

// The declared duration wins even if something ends later. Otherwise a span from 1 lasting 2 and a
// marker at 5 give 5, and an empty timeline gives 0.
double TimelineAsset::Duration() const {
    if (std::isfinite(duration) && duration > 0) return duration;
    double end = 0;
    for (const ActivationTrack& track : activationTracks)
        for (const TimelineSpan& span : track.spans)
            end = std::max(end, static_cast<double>(span.start) + span.duration);
    // Span is used rather than the raw duration; otherwise a clip with duration 0 would count as
    // ending where it starts.
    for (const AnimationTrack& track : animationTracks)
        for (const AnimationTrackClip& clip : track.clips) end = std::max(end, clip.start + clip.Span());
    for (const FocusTrack& track : focusTracks)
        for (const FocusClip& clip : track.clips) end = std::max(end, static_cast<double>(clip.start) + clip.duration);
    for (const TimelineMarker& marker : markers) end = std::max(end, static_cast<double>(marker.time));
    return end;
}

namespace {

// A time that must be finite and not negative; a bad one is reported and taken as 0.
void CheckTime(float& value, const std::string& at, std::string_view what, std::vector<std::string>& problems) {
    if (std::isfinite(value) && value >= 0) return;
    // The message is built before the value is overwritten, so it shows the number found in the
    // content.
    problems.push_back(at + ": " + std::string(what) + " " + std::to_string(value) +
                       " is not a time from 0 on; taken as 0");
    value = 0;
}

}  // namespace

// Works through the whole asset instead of stopping at the first fault. Repaired times are not
// reported by a second call, but an unknown ease is, because its name stays in the data.
std::vector<std::string> TimelineAsset::Prepare(std::string_view where) {
    std::vector<std::string> problems;
    const std::string w(where);
    // A bad duration such as -2 becomes 0, which makes Duration derive the length from the
    // content.
    CheckTime(duration, w, "duration", problems);
    for (std::size_t i = 0; i < activationTracks.size(); ++i)
        for (std::size_t s = 0; s < activationTracks[i].spans.size(); ++s) {
            const std::string at = w + " activation track " + std::to_string(i) + " span " + std::to_string(s);
            CheckTime(activationTracks[i].spans[s].start, at, "start", problems);
            CheckTime(activationTracks[i].spans[s].duration, at, "duration", problems);
        }
    for (std::size_t i = 0; i < animationTracks.size(); ++i)
        for (std::size_t c = 0; c < animationTracks[i].clips.size(); ++c) {
            AnimationTrackClip& clip = animationTracks[i].clips[c];
            const std::string at = w + " animation track " + std::to_string(i) + " clip " + std::to_string(c);
            CheckTime(clip.start, at, "start", problems);
            // Once reset to 0, a bad duration makes Span fall back to the clip's own length.
            CheckTime(clip.duration, at, "duration", problems);
            // Passing `at` puts the track and clip numbers in front of each message from the
            // nested clip. This call also sorts the clip's keys, which sampling depends on.
            for (std::string& p : clip.clip.Prepare(at)) problems.push_back(std::move(p));
        }
    for (std::size_t i = 0; i < focusTracks.size(); ++i)
        for (std::size_t c = 0; c < focusTracks[i].clips.size(); ++c) {
            FocusClip& clip = focusTracks[i].clips[c];
            const std::string at = w + " focus track " + std::to_string(i) + " clip " + std::to_string(c);
            CheckTime(clip.start, at, "start", problems);
            // Unlike an animation clip, a focus clip has no length of its own to fall back on:
            // with duration 0 it adds only its start to Duration.
            CheckTime(clip.duration, at, "duration", problems);
            // This only reports the name; the ease itself is not replaced here.
            if (!clip.ease.empty() && !EaseFromName(clip.ease))
                problems.push_back(at + ": unknown ease \"" + clip.ease + "\"; OutQuad is used");
        }
    for (std::size_t m = 0; m < markers.size(); ++m)
        CheckTime(markers[m].time, w + " marker " + std::to_string(m) + " (\"" + markers[m].name + "\")", "time",
                  problems);
    // Must follow the time checks, since a NaN would break the ordering. Markers at 2, -1 and 0
    // become 0, 0 and 2, with the repaired one first because equal times keep their content order.
    // Tracks and their clips are not sorted.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    return problems;
}

}  // namespace tx
