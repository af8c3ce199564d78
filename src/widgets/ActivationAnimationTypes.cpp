/*
 * Registers the show/hide controllers under their content names, after the tween animation types
 * that one of them plays.
 */
#include "widgets/ActivationAnimationTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/animation/TweenAnimationTypes.h"
#include "widgets/ActivationAnimationControllerBase.h"
#include "widgets/ActivationAnimationWithTween.h"
#include "widgets/BuildInAnimActivationAnimation.h"
#include "widgets/CanvasActivationAnimation.h"
#include "widgets/FadeActivationAnimation.h"

namespace tx {

void RegisterActivationAnimationTypes() {
    RegisterTweenAnimationTypes();  // Ease, and the animations ActivationAnimationWithTween plays
    using Base = ActivationAnimationControllerBase;
    // The shared base gets a name of its own and is registered before the controllers that name it
    // as their base.
    ContentTypes::RegisterComponent<Base>("ActivationAnimationControllerBase");
    ContentTypes::RegisterComponent<ActivationAnimationWithTween, Base>("ActivationAnimationWithTween");
    ContentTypes::RegisterComponent<BuildInAnimActivationAnimation, Base>("BuildInAnimActivationAnimation");
    ContentTypes::RegisterComponent<CanvasActivationAnimation, Base>("CanvasActivationAnimation");
    using FadeType = FadeActivationAnimation::FadeType;
    // These three strings are the spellings content can use for a fade's kind; a new FadeType
    // value needs an entry here to have a name.
    ContentTypes::RegisterEnum<FadeType>(
        "FadeType", {{"Image", FadeType::Image}, {"CanvasGroup", FadeType::CanvasGroup}, {"Sprite", FadeType::Sprite}});
    ContentTypes::RegisterComponent<FadeActivationAnimation, Base>("FadeActivationAnimation");
}

}  // namespace tx
