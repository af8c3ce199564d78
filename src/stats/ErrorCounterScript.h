#pragma once
// The level's wrong-click counter: counts down the wrong taps left before an interstitial
// advertisement. It starts at the current game configuration's InterstitalErrorCount (3 while
// none is current); each ChangeCount() takes one off, and when that reaches 0 (or below, for a
// count of 0) the interstitial "LevelErrorClick" is requested and the count starts again. The
// count shows in counterText as "{0}".
//
// When created it becomes Instance and hides its object; Show() fades it in through the
// canvas group on the same object, Hide() hides it. The level's interface reaches the live one
// through its HUD role (LevelHudView): shown with the title and the hint button when play
// starts, one ChangeCount() per wrong tap on the picture, hidden with the rest of the interface.
//
// Content: the TemplateAsset fields and "counterText" (a Text of the template); the level HUD
// (Assets/UI/Level/LevelHud.template) carries one.
#include <cstdint>

#include "platform/content/TypeInfo.h"
#include "platform/rx/Task.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class CanvasGroup;
class Text;

class ErrorCounterScript : public TemplateAsset {
public:
    static constexpr double kFadeInSeconds = 0.25;
    static constexpr const char* kInterstitialPlace = "LevelErrorClick";
    // The count while no game configuration is current.
    static constexpr std::int32_t kDefaultInterstitialErrorCount = 3;

    Ref<Text> counterText;
    std::int32_t currentCount = 0;

    ErrorCounterScript();

    // The live counter (null when there is none).
    static ErrorCounterScript* Instance();

    // Alpha 0, object shown, alpha to 1 over kFadeInSeconds; the task completes when the fade
    // ends (or is cut short by the object's destruction). The fade runs whether or not the
    // task is awaited.
    Task<void> Show();
    void Hide();
    void ChangeCount();

    static void Reflect(TypeInfo<ErrorCounterScript>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCount();

    Ref<CanvasGroup> canvasGroup_;
};

}  // namespace tx
