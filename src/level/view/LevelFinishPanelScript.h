#pragma once
// The panel at the end of a level: the success page (next level, home) or the failure page
// (home, retry, and the one offer that fits why the level failed, paid by a rewarded
// advertisement: extra time when the countdown ran out; more chances when they ran out and a
// revival when the player was caught or hit (the revival goes on with that cause), each only while the game in play offers it through
// LevelSecondChance), and the gift offer. While it lives it plays the level's finish panel
// (LevelFinishView).
//
// Buttons come in two groups; a home button drops its own group's subscriptions first, so each
// group acts once. The gift offer opens by itself at most once per save: when stamina is below
// the entry cost and it was never shown (Gift_Shown). The gift button shows while infinite
// stamina is not active and the gift was not taken (Gift_Counter 0).
//
// Content binds the custom-action handlers "LevelFinishPanelScript.NextLevelClick" and
// "LevelFinishPanelScript.ContinueClick".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelView.h"
#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class Text;
class CanvasGroup;
class GameObject;
struct CustomData;

class LevelFinishPanelScript : public TemplateAsset, public LevelFinishView {
public:
    // The failure page's title and line for one cause (content: one entry per cause it words;
    // a cause without one takes the Unknown entry, and without that the page's own texts).
    // Both are language-sheet texts ({"ID": "…"}).
    struct FailurePage {
        LevelFailure why = LevelFailure::Unknown;
        MLSID title;
        MLSID message;
        static void Reflect(TypeInfo<FailurePage>& t);
    };

    static constexpr double kFadeSeconds = 0.3;
    static constexpr float kExtraSeconds = 120;
    static constexpr std::int32_t kGiftNotice = 7;
    static constexpr const char* kResumePlacement = "yanshi";
    static constexpr const char* kRevivePlacement = "fuhuo";
    static constexpr const char* kChancePlacement = "cishu";
    static constexpr const char* kNextLevelHandler = "LevelFinishPanelScript.NextLevelClick";
    static constexpr const char* kContinueHandler = "LevelFinishPanelScript.ContinueClick";

    LevelFinishPanelScript();
    ~LevelFinishPanelScript() override;

    Ref<GameObject> successGo;
    Ref<GameObject> failGo;
    Ref<GameObject> nextLevelButtonGo;
    Ref<GameObject> nextLevelStaminaMark;
    Ref<Button> nextLevelButton;
    Ref<Button> homeButton;
    Ref<Button> homeButton2;
    Ref<Button> restartButton;
    Ref<Button> giftButton;
    Ref<Button> resumeButton;
    Ref<Button> reviveButton;
    Ref<Button> addChanceButton;
    Ref<Button> shareButton;
    // The success page's line: the level's SuccessText when it has one, else the text it holds.
    Ref<Text> successMessage;
    Ref<Text> failTitle;
    Ref<Text> failMessage;
    std::vector<FailurePage> failurePages;

    static void Reflect(TypeInfo<LevelFinishPanelScript>& t);

    static LevelFinishPanelScript* Instance();

    // The success page, or the failure page for a cause not given (no offer: retry and home).
    void Show(bool success);
    void Hide();

    // LevelFinishView
    void ShowSuccess() override { Show(true); }
    void ShowFailure(LevelFailure why) override;
    static void NextLevelClick(const CustomData& action);
    static void ContinueClick(const CustomData& action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Wire(const Ref<Button>& button, const CompositeDisposable& group, std::function<void()> action);
    void OfferAdvert(const char* placement, std::function<void()> then);
    void ShowPage(bool success, LevelFailure why);
    static void OpenGiftNotice();

    CompositeDisposable _cd;
    CompositeDisposable _cd2;
    Ref<CanvasGroup> _cg;
    LevelFailure shownFailure_ = LevelFailure::Unknown;  // the cause of the failure page on show
    std::optional<std::string> defaultSuccess_;          // the success line as the content wrote it
    Seating seat_;
};

}  // namespace tx
