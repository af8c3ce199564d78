#pragma once
// A stand-in for a skeletal-animation runtime: named animations made of sprite-sheet frames
// and/or keyframed tracks (as in AnimationClip), played on numbered tracks.
//
//   player->SetAnimation(0, "idle", true);
//   player->Completed().Subscribe([](const std::string& name) { ... }).AddTo(owner);
//
// Timing: SetAnimation shows the animation's time-0 pose at once and advances it from the
// next frame on by the frame's game time (times the player's timeScale). An animation lasts
// `length` seconds, or, when that is 0, the longer of its frames (count / frameRate) and its
// last key. Completed() sends the animation's name each time a play reaches its end: once for
// a play once (the track then holds the end pose and keeps the animation as its current one),
// and at the end of every cycle of a looping play. Frames go to every SpriteFrameTarget on the
// player's object, in track order (a higher track's frame wins). Setting an animation replaces
// the track's current one without a completion. Destroying the object sends nothing more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace tx {

struct SkeletonAnimation {
    std::string name;
    std::vector<std::string> frames;  // sprite asset keys, shown one after another
    float frameRate = 12;             // frames per second
    std::vector<ClipTrack> tracks;
    float length = 0;  // seconds; 0 = from the frames and keys
    static void Reflect(TypeInfo<SkeletonAnimation>& t);
    double Length() const;
};

class SkeletonAnimationPlayer : public Component {
public:
    std::vector<SkeletonAnimation> animations;
    std::string startAnimation;  // played looping on track 0 when first enabled (empty: none)
    float timeScale = 1;
    static void Reflect(TypeInfo<SkeletonAnimationPlayer>& t);

    // Plays `name` on `track` from its start; false (and an error) for an unknown name or a
    // negative track.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    // The track's current animation ("" when none).
    std::string CurrentAnimation(int track) const;
    bool IsLooping(int track) const;
    bool IsComplete(int track) const;  // a play once reached its end
    double TrackTime(int track) const;
    int CurrentFrame(int track) const;  // index into the animation's frames, -1 when none
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    Observable<std::string> Completed() const { return completed_.AsObservable(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct TrackState {
        int animation = -1;
        bool loop = false;
        bool complete = false;
        double time = 0;
        std::uint64_t startFrame = 0;
    };
    void Prepare();
    void Apply(TrackState& state);
    std::string Where() const;

    std::vector<std::string> reported_;
    bool autoStarted_ = false;
    std::vector<TrackState> tracks_;
    Subject<std::string> completed_;
};

}  // namespace tx
