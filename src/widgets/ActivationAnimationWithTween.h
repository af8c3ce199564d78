#pragma once
// Show/hide with the tween animations of `targetController`: showing restarts every one whose
// id is "open", hiding every "close"; each stream waits for the longest of them.
//
// Initialize (one frame after creation) reads the longest delay plus duration (all loops) of
// the "open" and of the "close" animations of `targetController` (its own components, not its
// children's); an animation that loops for ever counts with one loop. An empty
// `targetController` is reported and leaves both times at 0.
//
// SetActive(true), on subscription: own object on, the "open" animations restarted; one value
// and completion `openMaxTime` seconds later. SetActive(false), on subscription: the "close"
// animations restarted; after `closeMaxTime` seconds the own object off (unless a later
// transition began), one value and completion. Both waits end in a later frame than the one
// they start in, also for a time of 0.
#include "platform/content/TypeInfo.h"
#include "platform/animation/TweenAnimation.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

class ActivationAnimationWithTween : public ActivationAnimationControllerBase {
public:
    Ref<GameObject> targetController;  // content
    float closeMaxTime = 0;            // computed by Initialize
    float openMaxTime = 0;             // computed by Initialize
    Ref<TweenAnimation> anim;          // the first tween animation of targetController

    static void Reflect(TypeInfo<ActivationAnimationWithTween>& t);

    Observable<Unit> SetActive(bool active) override;

protected:
    void Initialize() override;
};

}  // namespace tx
