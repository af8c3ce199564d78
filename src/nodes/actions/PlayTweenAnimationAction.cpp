/*
 * Passes one command to a tween animation when a node completes and decides when the action is
 * finished. OnComplete issues the command; Forward and Backward then wait on a timer whose length
 * WaitMilliseconds works out from the animation's delay and duration, and the other commands
 * finish at once. The wait is computed once and does not follow the animation, so pausing or
 * killing it later leaves the timer unchanged.
 */
#include "nodes/actions/PlayTweenAnimationAction.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"

namespace tx {

void PlayTweenAnimationAction::Reflect(TypeInfo<PlayTweenAnimationAction>& t) {
    t.Field("target", &PlayTweenAnimationAction::target);
    t.Field("playType", &PlayTweenAnimationAction::playType);
}

// A sum of 0.0004 s is 0.4 ms and becomes 1, so a short wait is not lost; a negative sum becomes
// 0. Infinity and NaN give -1, which OnComplete treats as endless.
std::int64_t PlayTweenAnimationAction::WaitMilliseconds(float delay, float duration) {
    // In single precision, as the animation's own times are: 0.2 s + 0.35 s is 550 ms, where
    // the same sum in double precision would round up to 551.
    const float milliseconds = (delay + duration) * 1000.0f;
    if (!std::isfinite(milliseconds)) return -1;
    return milliseconds <= 0 ? 0 : static_cast<std::int64_t>(std::ceil(milliseconds));
}

void PlayTweenAnimationAction::OnComplete() {
    TweenAnimation* animation = target.Get();
    if (!animation) {
        FinishActing = true;
        return;
    }
    switch (playType) {
        case Type::Forward:
            // Without the rewind, an animation that had already played would not start from its
            // beginning.
            animation->Rewind();
            animation->PlayForward();
            break;
        case Type::Backward: animation->PlayBackwards(); break;
        case Type::Reset: animation->Rewind(); break;
        case Type::Pause: animation->Pause(); break;
        case Type::Restart: animation->Restart(); break;
        case Type::Kill: animation->Kill(); break;
        default:
            Log::Error("PlayTweenAnimationAction on \"" + GetGameObject()->Name() + "\": unknown playType " +
                       std::to_string(static_cast<std::int32_t>(playType)) + "; nothing done");
            break;
    }
    // An unknown playType also leaves here, so bad content does not hold up the node.
    if (playType != Type::Forward && playType != Type::Backward) {
        FinishActing = true;
        return;
    }
    const std::int64_t wait = WaitMilliseconds(static_cast<float>(animation->Delay()),
                                               static_cast<float>(animation->Duration()));
    if (wait < 0) {
        Log::Warning("PlayTweenAnimationAction on \"" + GetGameObject()->Name() +
                     "\": the animation loops for ever; not waiting for its end");
        FinishActing = true;
        return;
    }
    if (wait == 0) {
        FinishActing = true;
        return;
    }
    const Ref<PlayTweenAnimationAction> self(this);
    // The timer takes seconds: a wait of 1500 is passed as 1.5.
    Rx::Timer(static_cast<double>(wait) / 1000.0)
        .Subscribe([self](const Unit&) {
            if (PlayTweenAnimationAction* action = self.Get()) action->FinishActing = true;
        })
        .AddTo(this);
}

}  // namespace tx
