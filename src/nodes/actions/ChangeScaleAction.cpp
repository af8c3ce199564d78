/*
 * Applies a local scale either directly or through a tween, whose end then decides when the action
 * finishes.
 */
#include "nodes/actions/ChangeScaleAction.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tx {

void ChangeScaleAction::Reflect(TypeInfo<ChangeScaleAction>& t) {
    t.Field("target", &ChangeScaleAction::target);
    t.Field("targetScale", &ChangeScaleAction::targetScale);
    t.Field("useAnimation", &ChangeScaleAction::useAnimation);
    t.Field("duration", &ChangeScaleAction::duration);
    t.Field("setFrom", &ChangeScaleAction::setFrom);
    t.Field("setRelative", &ChangeScaleAction::setRelative);
    t.Field("ease", &ChangeScaleAction::ease);
}

void ChangeScaleAction::OnComplete() {
    Transform* transform = target.Get();
    if (!transform) {
        Log::Error("ChangeScaleAction on \"" + GetGameObject()->Name() + "\": no target; nothing changed");
        FinishActing = true;
        return;
    }
    // The direct path reads neither duration nor ease.
    if (!useAnimation) {
        transform->SetLocalScale(targetScale);
        FinishActing = true;
        return;
    }
    // From scale 1 with targetScale 0.5, the plain tween ends at 0.5 and setRelative ends at 1.5,
    // since the value is added and not multiplied; setFrom runs from 0.5 back to 1.
    FinishWithTween(Tweens::Scale(transform, targetScale, duration).SetEase(ease), setRelative, setFrom);
}

}  // namespace tx
