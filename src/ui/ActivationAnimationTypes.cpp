/*
 * Registers the show/hide controllers with the content registry, along with the tween types they
 * need. The base goes in before the components that name it as theirs, and FadeType before the
 * fade component.
 */
#include "ui/ActivationAnimationTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/tween/TweenAnimationTypes.h"
#include "ui/ActivationAnimationControllerBase.h"
#include "ui/ActivationAnimationWithTween.h"
#include "ui/BuildInAnimActivationAnimation.h"
#include "ui/CanvasActivationAnimation.h"
#include "ui/FadeActivationAnimation.h"

namespace tx {

void RegisterActivationAnimationTypes() {
    RegisterTweenAnimationTypes();  // Ease, and the animations ActivationAnimationWithTween plays
    using Base = ActivationAnimationControllerBase;
    // SetActive is pure virtual here, so this type cannot be created itself; the four components
    // below name it as their base.
    ContentTypes::RegisterComponent<Base>("ActivationAnimationControllerBase");
    ContentTypes::RegisterComponent<ActivationAnimationWithTween, Base>("ActivationAnimationWithTween");
    ContentTypes::RegisterComponent<BuildInAnimActivationAnimation, Base>("BuildInAnimActivationAnimation");
    ContentTypes::RegisterComponent<CanvasActivationAnimation, Base>("CanvasActivationAnimation");
    using FadeType = FadeActivationAnimation::FadeType;
    // Content spells the fade kind with these strings, so they must survive a renamed enumerator.
    ContentTypes::RegisterEnum<FadeType>(
        "FadeType", {{"Image", FadeType::Image}, {"CanvasGroup", FadeType::CanvasGroup}, {"Sprite", FadeType::Sprite}});
    ContentTypes::RegisterComponent<FadeActivationAnimation, Base>("FadeActivationAnimation");
}

}  // namespace tx
