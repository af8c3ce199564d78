#pragma once
// Show/hide by fading the canvas group on the same object with one prepared tween
// (alpha 1 → 0 over `duration`, cubic ease-out, kept after it completes).
//
// Initialize sets the alpha to 1 and leaves the tween rewound (alpha 1), paused. Unlike the
// other controllers the fade starts when SetActive is called; the stream only times the wait,
// from its subscription. SetActive(true): own object on, the tween played backwards from where
// it stands (towards alpha 1); one value and completion `duration` seconds after subscription.
// SetActive(false): the tween restarted from alpha 1; `duration` seconds after subscription the
// own object off (unless a later transition began), one value and completion.
#include "platform/content/TypeInfo.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

class CanvasActivationAnimation : public ActivationAnimationControllerBase {
public:
    float duration = 0.3f;         // content: seconds
    Ref<CanvasGroup> canvasGroup;  // found by Initialize
    Tween twnr;                    // the prepared fade, made by Initialize

    static void Reflect(TypeInfo<CanvasActivationAnimation>& t);

    Observable<Unit> SetActive(bool active) override;

protected:
    void Initialize() override;
    void OnDestroy() override;
};

}  // namespace tx
