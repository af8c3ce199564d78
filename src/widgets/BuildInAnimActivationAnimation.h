#pragma once
// Show/hide with a clip animation: its default clip forwards to show, backwards to hide.
//
// The wait is the default clip's length, read when SetActive is called. SetActive(true), on
// subscription: own object on, the clip played from its start; one value and completion after
// the wait. SetActive(false), on subscription: the clip played from its end back to its start;
// after the wait the own object off (unless a later transition began), one value and
// completion. Without `anim` the object is only switched (after a wait of 0, next frame).
#include "platform/animation/ClipAnimation.h"
#include "platform/content/TypeInfo.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

class BuildInAnimActivationAnimation : public ActivationAnimationControllerBase {
public:
    Ref<ClipAnimation> anim;  // content

    static void Reflect(TypeInfo<BuildInAnimActivationAnimation>& t);

    Observable<Unit> SetActive(bool active) override;

protected:
    void Initialize() override {}
};

}  // namespace tx
