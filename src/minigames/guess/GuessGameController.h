#pragma once
// The guess game: a character keeps a secret. The introduction types itself out; a tap goes on
// to the questions. For each question the player picks which of its statements is true (the
// first statement of the content is the true one; the choices are shuffled): the character
// nods and says "是" to the true one, shakes its head and says "不是" to a false one. Every pick
// costs a chance; a false statement stays hidden for the rest of its question; a true one moves
// the progress bar on to the next question. After the last question the finish screen offers
// the conclusion (the solved secret, after a rewarded advertisement, "lumora") or the finish.
// With no chance left when a question is about to show, the level fails (out of chances); the
// finish panel's more-chances offer then revives the game with ten more chances on the same
// question. While it lives it is the level's second chance (LevelSecondChance).
//
// Screens: introduction, question, finish and conclusion, each a CanvasGroup; the introduction
// and the conclusion take a tap through a Button on the same object. Beside them: the ad group
// (hint, ten chances for an advertisement "cishu"), the detail panel (the introduction and a
// line per pick), the chance counter, the progress bar and its step markers, the character (a
// SkeletonAnimationPlayer beside an Image, animations "待机", "点头说话", "摇头说话") and its
// speech bubble.
//
// The introduction's tap, the finish button and the conclusion's tap act once; the conclusion
// button acts once its advertisement paid. Arming a question's choices cancels any listener
// armed before, and Revive presents the question only when the game waits for chances, so one
// tap never counts twice. A missing animation is logged with its name and the game goes on
// after talkSeconds. Content faults (no questions, a question without statements, more
// statements than choice buttons, missing screens) are logged and play goes on; the content
// check (GuessGameContentCheck) reports them before play.
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "level/LevelView.h"
#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Seat.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class CanvasGroup;
class GameObject;
class SkeletonAnimationPlayer;
class Slider;
class Text;
class Transform;

class GuessGameController : public TemplateAsset, public LevelSecondChance {
public:
    // One question: the line shown above the choices and its statements, the first the true one.
    struct QuestionData {
        MLSID title;
        std::vector<MLSID> questions;
        static void Reflect(TypeInfo<QuestionData>& t);
    };

    // Where the game is.
    enum class Phase {
        Introduction,  // typing, then waiting for the tap
        Presenting,    // a question fades in
        Armed,         // the choices wait for a tap
        Picking,       // the character answers a pick
        OutOfChances,  // the failure page is up; Revive goes on
        Finish,        // the finish screen
        Conclusion,    // the conclusion screen
        Done,          // the level is finished
    };

    static constexpr const char* kIdleAnimation = "待机";
    static constexpr const char* kNodAnimation = "点头说话";
    static constexpr const char* kShakeAnimation = "摇头说话";
    static constexpr const char* kChancePlacement = "cishu";
    static constexpr const char* kConclusionPlacement = "lumora";
    static constexpr float kTypingSpeed = 12;  // characters a second
    static constexpr double kIntroductionFadeSeconds = 0.3;
    static constexpr double kDetailButtonSeconds = 0.4;
    static constexpr double kAdGroupFadeSeconds = 0.2;
    static constexpr double kQuestionFadeInSeconds = 0.3;
    static constexpr double kQuestionFadeOutSeconds = 0.2;
    static constexpr double kBubbleShowSeconds = 0.3;
    static constexpr double kBubbleHideSeconds = 0.15;
    static constexpr double kProgressSeconds = 0.25;
    static constexpr double kFinishFadeSeconds = 0.2;
    static constexpr double kConclusionFadeSeconds = 0.2;
    static constexpr std::int32_t kAddedChances = 10;
    static constexpr const char* kChanceCounterId = "GuessGame_ChanceCounter";  // "剩余次数：{0}"
    static constexpr const char* kYesId = "GuessGame_Yes";                      // "是"
    static constexpr const char* kNoId = "GuessGame_No";                        // "不是"

    GuessGameController();
    ~GuessGameController() override;

    // Configuration.
    std::int32_t maxChance = 10;
    MLSID introduction;
    MLSID conclusion;
    std::vector<QuestionData> questions;
    MLSID chanceCounterFormat{kChanceCounterId};  // "{0}" = chances left
    MLSID yesText{kYesId};
    MLSID noText{kNoId};
    float talkSeconds = 1.5f;  // how long a nod or a shake lasts when the character cannot play it
    Ref<Text> introductionText;
    Ref<Text> questionTitleText;
    Ref<Text> chanceCounterText;
    Ref<Text> conclusionText;
    Ref<Text> detailIntroductionText;
    Ref<CanvasGroup> introductionRoot;
    Ref<CanvasGroup> questionRoot;
    Ref<CanvasGroup> conclusionRoot;
    Ref<CanvasGroup> finishRoot;
    Ref<CanvasGroup> adButtonGroup;
    Ref<GameObject> introductionContinue;
    Ref<GameObject> detailPanel;
    Ref<GameObject> detailCell;  // inactive; two text labels (the pick, the answer)
    Ref<Button> detailButton;
    Ref<Button> detailCloseButton;
    Ref<Button> tipButton;
    Ref<Button> addChanceButton;
    Ref<Button> showConclusionButton;
    Ref<Button> finishButton;
    Ref<Button> backButton;  // back to the level selection (optional)
    std::vector<Ref<Button>> questionButtons;
    Ref<SkeletonAnimationPlayer> characterAnim;
    Ref<Transform> bubble;  // with a text label below it
    Ref<Transform> progressStepRoot;
    Ref<Slider> progressSlider;

    static void Reflect(TypeInfo<GuessGameController>& t);

    // The live game, or null.
    static GuessGameController* Instance();

    // Ten more chances; the current question shows again when the game was waiting for chances.
    void Revive();

    // LevelSecondChance: more chances after they ran out.
    bool Offers(LevelFailure why) override;
    void Continue(LevelFailure why) override;

    Phase GamePhase() const { return phase_; }
    std::int32_t CurrentChance() const { return _currentChance.Value(); }
    std::int32_t QuestionIndex() const { return _questionIndex; }
    const std::set<std::string>& SelectedStatements() const { return _selectedQuestions; }
    // The introduction's text once typed, and the conclusion's.
    std::string IntroductionString() const { return introduction.ToLocalizeString(); }
    std::string ConclusionString() const { return conclusion.ToLocalizeString(); }
    // The true statement of the current question ("" past the last).
    std::string TrueStatement() const;
    // Makes the shuffles repeat (tests).
    void SetShuffleSeed(std::uint32_t seed) { random_.seed(seed); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartIntroduction();
    Task<void> IntroductionFlow();
    Task<void> EndIntroduction();
    void StartQuestion();
    Task<void> QuestionFlow();
    void Arm(std::vector<Button*> shown);
    void OnChoice(Button* button);
    Task<void> OnQuestionButtonClick(std::string content);
    Task<void> Talk(bool correct);
    void AddHistory(const std::string& content, bool correct);
    void ShowFinish();
    void DropFinishButtons();
    Task<void> ShowConclusion();
    void TakeChances(std::int32_t change);
    std::string Where() const;

    std::int32_t _questionIndex = 0;
    std::set<std::string> _selectedQuestions;
    ReactiveProperty<std::int32_t> _currentChance;
    Phase phase_ = Phase::Introduction;
    SerialDisposable questionTap_;  // the armed choices
    Disposable finishTap_;
    Disposable conclusionButtonTap_;
    std::mt19937 random_;
    Seating secondChance_;
};

const char* ToString(GuessGameController::Phase phase);

}  // namespace tx
