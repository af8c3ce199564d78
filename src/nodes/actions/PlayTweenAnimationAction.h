#pragma once
// Drives a content-configured tween animation when its node completes:
//
//   Forward   rewind, then play forwards   finishes after the animation's delay plus duration
//   Backward  play backwards               finishes after the animation's delay plus duration
//   Reset     rewind                       finishes at once
//   Pause     pause                        finishes at once
//   Restart   restart                      finishes at once (the animation keeps playing)
//   Kill      kill                         finishes at once
//
// The wait is a game-time timer of delay plus duration in whole milliseconds, rounded up; a
// wait of 0 finishes at once. An animation that loops for ever has no end to wait for: logged,
// finished at once. No target: nothing is called, finishes at once.
//
// Content: "target" (a TweenAnimation), "playType" (Forward, Backward, Reset, Pause, Restart,
// Kill), "StartDelay".
#include <cstdint>

#include "nodes/NodeCompleteAction.h"
#include "platform/animation/TweenAnimation.h"

namespace tx {

class PlayTweenAnimationAction : public NodeCompleteAction {
public:
    enum class Type : std::int32_t { Forward = 0, Backward = 1, Reset = 2, Pause = 3, Restart = 4, Kill = 5 };

    Ref<TweenAnimation> target;
    Type playType = Type::Forward;

    static void Reflect(TypeInfo<PlayTweenAnimationAction>& t);

    // The wait of Forward and Backward for an animation of `delay` + `duration` seconds, in
    // milliseconds; negative when there is no end (infinite loops).
    static std::int64_t WaitMilliseconds(float delay, float duration);

protected:
    void OnComplete() override;
};

}  // namespace tx
