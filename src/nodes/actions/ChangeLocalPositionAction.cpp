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
    const Ref<ChangeLocalPositionAction> self(this);
    Tween tween = Tweens::LocalMove(transform, targetPosition, duration).SetEase(ease);
    if (!tween.IsActive()) {
        FinishActing = true;  // nothing runs tweens here
        return;
    }
    if (setRelative) tween.SetRelative();
    if (setFrom) tween.From();
    tween.OnKill([self] {
        if (ChangeLocalPositionAction* action = self.Get()) action->FinishActing = true;
    });
}

}  // namespace tx
