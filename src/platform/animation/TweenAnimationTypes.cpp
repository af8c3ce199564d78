#include "platform/animation/TweenAnimationTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/animation/TweenAnimation.h"

namespace tx {

void RegisterTweenAnimationTypes() {
    // Ease names are the ones EaseFromName reads.
    ContentTypes::RegisterEnum<Ease>(
        "Ease", {{EaseName(Ease::Unset), Ease::Unset},           {EaseName(Ease::Linear), Ease::Linear},
                 {EaseName(Ease::InSine), Ease::InSine},         {EaseName(Ease::OutSine), Ease::OutSine},
                 {EaseName(Ease::InOutSine), Ease::InOutSine},   {EaseName(Ease::InQuad), Ease::InQuad},
                 {EaseName(Ease::OutQuad), Ease::OutQuad},       {EaseName(Ease::InOutQuad), Ease::InOutQuad},
                 {EaseName(Ease::InCubic), Ease::InCubic},       {EaseName(Ease::OutCubic), Ease::OutCubic},
                 {EaseName(Ease::InOutCubic), Ease::InOutCubic}, {EaseName(Ease::InQuart), Ease::InQuart},
                 {EaseName(Ease::OutQuart), Ease::OutQuart},     {EaseName(Ease::InOutQuart), Ease::InOutQuart},
                 {EaseName(Ease::InQuint), Ease::InQuint},       {EaseName(Ease::OutQuint), Ease::OutQuint},
                 {EaseName(Ease::InOutQuint), Ease::InOutQuint}, {EaseName(Ease::InExpo), Ease::InExpo},
                 {EaseName(Ease::OutExpo), Ease::OutExpo},       {EaseName(Ease::InOutExpo), Ease::InOutExpo},
                 {EaseName(Ease::InCirc), Ease::InCirc},         {EaseName(Ease::OutCirc), Ease::OutCirc},
                 {EaseName(Ease::InOutCirc), Ease::InOutCirc},   {EaseName(Ease::InElastic), Ease::InElastic},
                 {EaseName(Ease::OutElastic), Ease::OutElastic}, {EaseName(Ease::InOutElastic), Ease::InOutElastic},
                 {EaseName(Ease::InBack), Ease::InBack},         {EaseName(Ease::OutBack), Ease::OutBack},
                 {EaseName(Ease::InOutBack), Ease::InOutBack},   {EaseName(Ease::InBounce), Ease::InBounce},
                 {EaseName(Ease::OutBounce), Ease::OutBounce},   {EaseName(Ease::InOutBounce), Ease::InOutBounce}});
    ContentTypes::RegisterEnum<LoopType>(
        "LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    ContentTypes::RegisterEnum<TweenAnimationType>("TweenAnimationType", {{"Move", TweenAnimationType::Move},
                                                                          {"LocalMove", TweenAnimationType::LocalMove},
                                                                          {"Scale", TweenAnimationType::Scale},
                                                                          {"Fade", TweenAnimationType::Fade},
                                                                          {"Color", TweenAnimationType::Color}});
    ContentTypes::RegisterComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace tx
