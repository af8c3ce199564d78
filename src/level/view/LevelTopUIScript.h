#pragma once
// The level HUD: the title (for complex levels the current question), the question line, the
// answer counter, the countdown, a short caption, the item bar of item levels and the back
// button. While it lives it plays the level's HUD and item bar (LevelHudView, LevelItemBarView).
//
// The countdown reads "答题倒计时: <color=red>MM:SS</color>" from the level manager's Timer,
// rounded up to a whole second (a negative timer shows 00:00).
#include <string>

#include "level/LevelView.h"
#include "level/view/LevelItemCellScript.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class CanvasGroup;
class GameObject;
class LevelInfo;
class LevelItemCellScript;
class Text;
class Transform;

class LevelTopUIScript : public TemplateAsset, public LevelHudView {
public:
    static constexpr const char* kTimerFormat = "答题倒计时: <color=red>{0:00}:{1:00}</color>";
    // The language sheet's countdown format (minutes, seconds); kTimerFormat when no sheet has it.
    static constexpr const char* kTimerId = "Level_Timer";
    static constexpr float kIntroSeconds = 2;
    static constexpr double kTitleSlideSeconds = 0.35;
    static constexpr double kStepMarkFadeSeconds = 0.2;

    LevelTopUIScript();
    ~LevelTopUIScript() override;

    Ref<GameObject> titleRoot;
    Ref<Text> titleText;
    Ref<Text> questionText;
    Ref<Text> questionAnimText;
    Ref<Text> counterText;
    Ref<Text> timerText;
    Ref<Text> IntroText;
    Ref<GameObject> stepMarkTemplate;
    Ref<GameObject> IntroRoot;
    Ref<Transform> contentRoot;
    Ref<Button> settingButton;
    Ref<Button> featureBackButton;
    Ref<CanvasGroup> stepMarkRootCG;
    Ref<LevelItemCellScript> itemCellInstance;

    static void Reflect(TypeInfo<LevelTopUIScript>& t);

    // The live HUD, or null.
    static LevelTopUIScript* Instance();

    // The countdown text for `seconds`.
    static std::string TimerText(float seconds);

    void ShowIntro(const std::string& text) override;
    Task<void> ShowTitle() override;
    Task<void> ShowSwitchTitleAnim() override;
    void HideTitle() override;
    void onQuestionChanged();
    float IntroTime() const { return _introTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Task<void> Setup(Ref<LevelTopUIScript> self);
    static Task<void> SlideTitle(Ref<LevelTopUIScript> self);

    Ref<LevelInfo> level_;
    Vector3 titleRest_;
    float _introTime = 0;
    LevelItemBar itemBar_;
    Seating hudSeat_;
    Seating itemBarSeat_;
};

}  // namespace tx
