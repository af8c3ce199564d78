#pragma once
// A timeline: tracks of clips laid out on one time line, played by TimelinePlayer.
//
// - Activation tracks switch their object on while the play time is inside one of their
//   spans and off outside them; when the play ends the object is left as `postPlayback` says.
// - Animation tracks play an AnimationClip on their object during each span: local time
//   t − start, looping within the span when the clip loops, else holding its end pose.
// - Focus tracks move their bound transform towards each clip's target (see FocusClip).
// - Markers send their name as a signal when the play time passes them.
// Times are seconds from the timeline's start. A span's duration of 0 means "the clip's
// length" on animation tracks and "nothing" elsewhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class Transform;

// What an activation track leaves its object as when the play ends.
enum class ActivationPostPlayback : std::uint8_t { LeaveAsIs, Active, Inactive, Revert };

struct TimelineSpan {
    float start = 0;
    float duration = 0;
    static void Reflect(TypeInfo<TimelineSpan>& t);
};

struct ActivationTrack {
    Ref<GameObject> target;
    std::vector<TimelineSpan> spans;
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
    static void Reflect(TypeInfo<ActivationTrack>& t);
};

struct AnimationTrackClip {
    float start = 0;
    float duration = 0;  // 0 = the clip's length
    AnimationClip clip;
    static void Reflect(TypeInfo<AnimationTrackClip>& t);
    double Span() const;
};

struct AnimationTrack {
    Ref<GameObject> target;
    std::vector<AnimationTrackClip> clips;
    static void Reflect(TypeInfo<AnimationTrack>& t);
};

// Moves the track's bound transform to `target` over the clip's span. On the first frame the
// play time is inside the span (or has passed it) the bound's world position p0 is taken;
// then, at local time u, its world x and y become p0 + (T − p0) × Evaluate(ease, u / duration),
// where T is the target's world position on that frame (a moving target is followed). The
// bound's z is kept (depth stays), and after the span it sits exactly on the target's x and y.
// A span passed within one frame still starts and ends. Each play of the span counts once:
// the focus notice of the player (TimelinePlayer::FocusStarted) is sent when it starts.
// A zero duration jumps at once. An empty ease is OutQuad.
struct FocusClip {
    float start = 0;
    float duration = 0.5f;
    Ref<Transform> target;
    std::string ease;
    static void Reflect(TypeInfo<FocusClip>& t);
};

struct FocusTrack {
    Ref<Transform> bound;
    std::vector<FocusClip> clips;
    static void Reflect(TypeInfo<FocusTrack>& t);
};

struct TimelineMarker {
    float time = 0;
    std::string name;
    static void Reflect(TypeInfo<TimelineMarker>& t);
};

struct TimelineAsset {
    float duration = 0;  // seconds; 0 = the end of the last clip or marker
    bool loop = false;   // starts again at its end and never stops by itself
    std::vector<ActivationTrack> activationTracks;
    std::vector<AnimationTrack> animationTracks;
    std::vector<FocusTrack> focusTracks;
    std::vector<TimelineMarker> markers;
    static void Reflect(TypeInfo<TimelineAsset>& t);

    double Duration() const;
    // Checks times and eases, sorts markers; one line per fault, each starting with `where`.
    std::vector<std::string> Prepare(std::string_view where);
};

}  // namespace tx
