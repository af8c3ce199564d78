/*
 * Starts a screen-sized move and turns the end of its tween into the end of the action.
 */
#include "nodes/actions/MoveOutScreenAction.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenAsObservable.h"

namespace tx {

void MoveOutScreenAction::Reflect(TypeInfo<MoveOutScreenAction>& t) {
    t.Field("target", &MoveOutScreenAction::target);
    t.Field("dir", &MoveOutScreenAction::dir);
    t.Field("duration", &MoveOutScreenAction::duration);
    t.Field("setFrom", &MoveOutScreenAction::setFrom);
    t.Field("ease", &MoveOutScreenAction::ease);
}

void MoveOutScreenAction::OnComplete() {
    Transform* transform = target.Get();
    if (!transform) {
        Log::Error("MoveOutScreenAction on \"" + GetGameObject()->Name() + "\": no target; nothing moved");
        FinishActing = true;
        return;
    }
    // The tween's end can come after this action is gone, hence the lookup through the Ref before
    // the flag is set.
    const Ref<MoveOutScreenAction> self(this);
    const Tween tween = MyHelper::MoveOutOfScene(transform, dir, duration, ease, setFrom);
    // Finally covers completion, error and disposal alike, so a tween that is cut short does not
    // leave the action waiting.
    TweenAsObservable::AsObservable(tween)
        .Finally([self] {
            if (MoveOutScreenAction* action = self.Get()) action->FinishActing = true;
        })
        .Subscribe()
        .AddTo(this);
}

}  // namespace tx
