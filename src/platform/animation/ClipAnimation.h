#pragma once
// Plays keyframed clips (AnimationClip) on its own object tree, in game time.
//
//   auto* anim = object->AddComponent<ClipAnimation>();
//   anim->clips.push_back(clip);
//   anim->Play("Open");                       // pose of time 0 at once
//   anim->Completed().Subscribe([](const std::string& name) { ... }).AddTo(owner);
//
// Timing: Play sets the pose of time 0 at once; from the next frame on, every Update advances
// the clip by the frame's game time and samples it. On the frame on which the time reaches
// the clip's length the end pose is set, the play ends and Completed() sends the clip's name
// (so a 1 s clip at 60 frames per second completes on the 60th frame after Play).
// A looping clip wraps and never completes. A zero-length clip completes on the next frame.
// While the component or its object is off the play pauses. Stop() ends a play where it
// stands without a completion. Destroying the object ends everything and sends nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace tx {

class ClipAnimation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;         // the clip Play() plays; empty = the first clip
    bool playAutomatically = false;  // play the default clip when enabled
    static void Reflect(TypeInfo<ClipAnimation>& t);

    // Plays `name` (empty: the default clip) from its start; false (and an error naming the
    // object and the clip) when there is no such clip. A play under way is replaced, silently.
    bool Play(std::string_view name = {});
    // Plays `name` from its end back to its start (completion as for Play).
    bool PlayBackward(std::string_view name = {});
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    // The clip of the current or last play ("" before any).
    const std::string& CurrentClip() const { return current_; }
    // Seconds into the current or last play (in clip time: counts down when playing backward).
    double Time() const { return time_; }
    // Length of `name` (empty: the default clip); 0 and a warning when there is no such clip.
    double Length(std::string_view name = {});
    const AnimationClip* FindClip(std::string_view name);
    void AddClip(AnimationClip clip);
    // The name of every clip whose play reached its end.
    Observable<std::string> Completed() const { return completed_.AsObservable(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Start(std::string_view name, double speed);
    void PrepareClips();
    void SampleNow();
    std::string Where() const;

    std::vector<std::string> reported_;
    bool playing_ = false;
    double speed_ = 1;
    double time_ = 0;
    std::uint64_t playFrame_ = 0;
    std::string current_;
    std::vector<std::string> reportedMissing_;
    Subject<std::string> completed_;
};

}  // namespace tx
