/*
 * Applies a local position either directly or through a tween. The two early exits set
 * FinishActing here, while the tween path hands that duty to FinishWithTween.
 */
#include "nodes/actions/ChangeLocalPositionAction.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tx {

void ChangeLocalPositionAction::Reflect(TypeInfo<ChangeLocalPositionAction>& t) {
    t.Field("target", &ChangeLocalPositionAction::target);
    t.Field("targetPosition", &ChangeLocalPositionAction::targetPosition);
    t.Field("useAnimation", &ChangeLocalPositionAction::useAnimation);
    t.Field("duration", &ChangeLocalPositionAction::duration);
    t.Field("setFrom", &ChangeLocalPositionAction::setFrom);
    t.Field("setRelative", &ChangeLocalPositionAction::setRelative);
    t.Field("ease", &ChangeLocalPositionAction::ease);
}

void ChangeLocalPositionAction::OnComplete() {
    Transform* transform = target.Get();
    // Finishing here keeps a missing target from holding the node's run open.
    if (!transform) {
        Log::Error("ChangeLocalPositionAction on \"" + GetGameObject()->Name() + "\": no target; nothing changed");
        FinishActing = true;
        return;
    }
    if (!useAnimation) {
        transform->SetLocalPosition(targetPosition);
        FinishActing = true;
        return;
    }
    // With x at 1 and targetPosition x at 2, the plain tween runs 1 to 2, setRelative 1 to 3,
    // setFrom 2 to 1, and both flags together 3 to 1.
    FinishWithTween(Tweens::LocalMove(transform, targetPosition, duration).SetEase(ease), setRelative, setFrom);
}

}  // namespace tx
