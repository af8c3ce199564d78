#pragma once
// Show/hide by fading the alpha of an interface graphic, a canvas group or a sprite renderer on
// the same object.
//
// Each stream, on subscription, first emits one value; then it stops the fade under way where
// it stands, switches the own object on (showing), and fades to `endValue` over `fadeTime` with
// `fadeEase` (showing) or to `startValue` over `fadeOutTime` with `fadeOutEase` (hiding). When
// the parent object is not active in the hierarchy nothing would be seen, so the alpha is set
// at once instead; a root object (no parent) fades. The stream then waits the fade's time,
// switches the own object off (hiding, unless a later transition began), emits a second value
// and completes. Use SetActiveOnce for one continuation per transition.
//
// Initialize finds the target of `fadeType`, sets its alpha to `endValue` when the own object
// is switched on and to `startValue` when it is off, and, unless `separateAnimOnClose`, copies
// `fadeTime` and `fadeEase` into `fadeOutTime` and `fadeOutEase`. A missing target is reported;
// the controller then only switches and times.
#include <cstdint>

#include "platform/content/TypeInfo.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

class FadeActivationAnimation : public ActivationAnimationControllerBase {
public:
    enum class FadeType : std::int32_t {
        Image = 0,        // the alpha of an interface image's colour (any graphic: a label too)
        CanvasGroup = 1,  // a canvas group's alpha
        Sprite = 2,       // the alpha of a sprite renderer's colour
    };

    // Content.
    float fadeTime = 0.25f;
    Ease fadeEase = Ease::Linear;
    bool separateAnimOnClose = false;
    float fadeOutTime = 0;
    Ease fadeOutEase = Ease::Linear;
    float startValue = 0;  // alpha when hidden
    float endValue = 1;    // alpha when shown
    FadeType fadeType = FadeType::Sprite;

    // Found by Initialize, one of them per fadeType.
    Ref<Graphic> img;
    Ref<tx::CanvasGroup> cg;
    Ref<SpriteRenderer> sr;

    static void Reflect(TypeInfo<FadeActivationAnimation>& t);

    Observable<Unit> SetActive(bool active) override;

    // The target's alpha (0 without a target).
    float Alpha() const;
    Tween RunningFade() const { return tweener_; }

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
    Object* FadeTarget() const;
    void StartFade(bool show);

    Tween tweener_;
};

}  // namespace tx
