/*
 * Runs one guess game as a chain of coroutine tasks, with phase_ recording the stage they have
 * reached. Awake resets the screens and the score and starts the introduction; its tap leads to
 * QuestionFlow, which deals the choices and arms them. A pick passes through OnChoice to
 * OnQuestionButtonClick, which judges it by its text, plays the reaction and starts QuestionFlow
 * again or shows the finish screen. The stages share _questionIndex, _selectedQuestions and
 * _currentChance, so a pick must be judged before the index moves on. Tweens and callbacks hold
 * Ref handles and look their object up again each time, because it may be gone by the time they
 * run.
 */
#include "minigames/guess/GuessGameController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/Adverts.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"
#include "level/LevelManager.h"
#include "minigames/MiniGameTaps.h"
#include "level/view/DialogueRootScript.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

namespace {

constexpr double kMusicFadeSeconds = 0.5;
const Color kCorrectColor(0.86f, 0.16f, 0.13f, 1);  // the history's "是"
const Color kWrongColor(0, 0, 0, 1);                // its "不是"

// Switches the GameObject that carries the component, not the component itself. An unset reference
// is passed over, so callers need no check of their own.
template <class T>
void Switch(const Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->GetGameObject()->SetActive(on);
}
// A Ref<GameObject> picks this overload over the template, since it has no component to go
// through.
void Switch(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = object.Get()) go->SetActive(on);
}

// A label that is not set is skipped, which lets a scene leave out a text without stopping the
// flow.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

// The text label below `object` (its own first), or null.
Text* LabelOf(GameObject* object) { return object ? object->GetComponentInChildren<Text>(true) : nullptr; }

// A screen's tap: the Button on the screen's object.
Button* TapOf(const Ref<CanvasGroup>& screen) {
    CanvasGroup* cg = screen.Get();
    return cg ? cg->GetGameObject()->GetComponent<Button>() : nullptr;
}

// Builds the fade but does not stop an earlier one on the same group; callers do that with
// Tweens::Kill. SetTarget(cg) is what lets such a Kill find this tween, so dropping it would leave
// two fades writing one alpha.
Tween AlphaTween(CanvasGroup* cg, float to, double seconds) {
    Ref<CanvasGroup> ref(cg);
    return Tweens::To([ref] { return ref.Get() ? ref->Alpha() : 0.0f; },
                      [ref](float a) {
                          if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                      },
                      to, seconds)
        .SetTarget(cg);
}

// Fades `cg` to `to`; the stream ends when it is there (at once without a group).
Observable<Unit> FadeTo(CanvasGroup* cg, float to, double seconds) {
    if (!cg) return Observable<Unit>::Empty();
    // A fade still running on this group would go on writing alpha against the new one. The new
    // fade starts from whatever alpha the group has now, so an interrupted fade carries on without
    // a jump.
    Tweens::Kill(cg);
    return TweenAsObservable::AsObservable(AlphaTween(cg, to, seconds));
}

// Same contract as FadeTo: without a transform the stream is empty and an awaiting task goes
// straight on, otherwise the earlier tween on `t` gives way to this one.
Observable<Unit> ScaleTo(Transform* t, float to, double seconds, Ease ease) {
    if (!t) return Observable<Unit>::Empty();
    Tweens::Kill(t);
    return TweenAsObservable::AsObservable(Tweens::Scale(t, to, seconds).SetEase(ease).SetTarget(t));
}

// Shows `cg` at alpha 0, ready to fade in.
void ShowTransparent(CanvasGroup* cg) {
    if (!cg) return;
    // The kill comes before the alpha is set, or a fade still running could overwrite the 0.
    // Activation comes last so that the group is not seen at its old alpha.
    Tweens::Kill(cg);
    cg->SetAlpha(0);
    cg->GetGameObject()->SetActive(true);
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a phase is added. The "?" is for a value outside the enumeration.
const char* ToString(GuessGameController::Phase phase) {
    switch (phase) {
        case GuessGameController::Phase::Introduction: return "Introduction";
        case GuessGameController::Phase::Presenting: return "Presenting";
        case GuessGameController::Phase::Armed: return "Armed";
        case GuessGameController::Phase::Picking: return "Picking";
        case GuessGameController::Phase::OutOfChances: return "OutOfChances";
        case GuessGameController::Phase::Finish: return "Finish";
        case GuessGameController::Phase::Conclusion: return "Conclusion";
        case GuessGameController::Phase::Done: return "Done";
    }
    return "?";
}

// The field names are plain strings, so renaming a member in C++ does not change the name
// registered for it. The same holds for the controller's own list below.
void GuessGameController::QuestionData::Reflect(TypeInfo<QuestionData>& t) {
    t.Field("title", &QuestionData::title);
    t.Field("questions", &QuestionData::questions);
}

GuessGameController::GuessGameController() = default;
GuessGameController::~GuessGameController() = default;

void GuessGameController::Reflect(TypeInfo<GuessGameController>& t) {
    t.Field("maxChance", &GuessGameController::maxChance);
    t.Field("introduction", &GuessGameController::introduction);
    t.Field("conclusion", &GuessGameController::conclusion);
    t.Field("questions", &GuessGameController::questions);
    t.Field("chanceCounterFormat", &GuessGameController::chanceCounterFormat);
    t.Field("yesText", &GuessGameController::yesText);
    t.Field("noText", &GuessGameController::noText);
    t.Field("talkSeconds", &GuessGameController::talkSeconds);
    t.Field("introductionText", &GuessGameController::introductionText);
    t.Field("questionTitleText", &GuessGameController::questionTitleText);
    t.Field("chanceCounterText", &GuessGameController::chanceCounterText);
    t.Field("conclusionText", &GuessGameController::conclusionText);
    t.Field("detailIntroductionText", &GuessGameController::detailIntroductionText);
    t.Field("introductionRoot", &GuessGameController::introductionRoot);
    t.Field("questionRoot", &GuessGameController::questionRoot);
    t.Field("conclusionRoot", &GuessGameController::conclusionRoot);
    t.Field("finishRoot", &GuessGameController::finishRoot);
    t.Field("adButtonGroup", &GuessGameController::adButtonGroup);
    t.Field("introductionContinue", &GuessGameController::introductionContinue);
    t.Field("detailPanel", &GuessGameController::detailPanel);
    t.Field("detailCell", &GuessGameController::detailCell);
    t.Field("detailButton", &GuessGameController::detailButton);
    t.Field("detailCloseButton", &GuessGameController::detailCloseButton);
    t.Field("tipButton", &GuessGameController::tipButton);
    t.Field("addChanceButton", &GuessGameController::addChanceButton);
    t.Field("showConclusionButton", &GuessGameController::showConclusionButton);
    t.Field("finishButton", &GuessGameController::finishButton);
    t.Field("backButton", &GuessGameController::backButton);
    t.Field("questionButtons", &GuessGameController::questionButtons);
    t.Field("characterAnim", &GuessGameController::characterAnim);
    t.Field("bubble", &GuessGameController::bubble);
    t.Field("progressStepRoot", &GuessGameController::progressStepRoot);
    t.Field("progressSlider", &GuessGameController::progressSlider);
}

// Set in Awake and cleared in OnDestroy, so callers outside that span have to expect null.
GuessGameController* GuessGameController::Instance() { return SoleInstance<GuessGameController>::Get(); }

std::string GuessGameController::Where() const {
    const Transform* transform = GetTransform();
    return "GuessGameController on \"" + (transform ? transform->Path() : std::string("?")) + "\"";
}

// The index is tested for a negative value before the cast, which would otherwise turn -1 into a
// huge number. With three questions, index 3 (all solved) gives "", as does a question without
// statements.
std::string GuessGameController::TrueStatement() const {
    if (_questionIndex < 0 || static_cast<std::size_t>(_questionIndex) >= questions.size()) return "";
    const QuestionData& question = questions[static_cast<std::size_t>(_questionIndex)];
    return question.questions.empty() ? std::string() : question.questions.front().ToLocalizeString();
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame

void GuessGameController::Awake() {
    TemplateAsset::Awake();
    SoleInstance<GuessGameController>::Set(this);
    // The seat is taken before the introduction starts and given up in OnDestroy, so the offer to
    // continue is in place before any question can run out of chances.
    secondChance_ = Seat<LevelSecondChance>::Take(*this);
    // Each game shuffles differently by default. SetShuffleSeed has to be called after this point
    // to have an effect, since Awake seeds the generator again.
    std::random_device seed;
    random_.seed(seed());

    // A missing screen is logged and play continues: Switch, ShowTransparent and FadeTo all accept
    // an empty reference, so that stage just passes without a picture.
    for (const Ref<CanvasGroup>* screen : {&introductionRoot, &questionRoot, &conclusionRoot, &finishRoot}) {
        if (!*screen) Log::Error(Where() + ": a screen (introduction, question, conclusion or finish) is missing");
        Switch(*screen, false);
    }
    Switch(adButtonGroup, false);
    Switch(detailButton, false);
    Switch(detailPanel, false);
    Switch(detailCell, false);
    if (Transform* b = bubble.Get()) b->GetGameObject()->SetActive(false);
    // The score is reset before StartIntroduction at the end of Awake, because the tasks started
    // there read both values.
    _questionIndex = 0;
    _currentChance.SetValue(maxChance);

    if (questions.empty()) Log::Error(Where() + ": no questions; the finish screen follows the introduction");
    const std::size_t buttons = questionButtons.size();
    // Looks through the content once, up front, so that faults show in the log even if the player
    // never reaches the question concerned. Nothing is corrected here; QuestionFlow deals with
    // each case when it comes up.
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const std::size_t statements = questions[q].questions.size();
        if (statements == 0)
            Log::Error(Where() + ": question " + std::to_string(q + 1) + " has no statements; it is skipped");
        else if (statements > buttons)
            Log::Error(Where() + ": question " + std::to_string(q + 1) + " has " + std::to_string(statements) +
                       " statements for " + std::to_string(buttons) +
                       " choice buttons; each presentation leaves some out (never the true one)");
    }

    GameSounds::Get().SwitchMusic(SoundIds::LevelMusic, kMusicFadeSeconds);
    LevelManager::SpGameStart();
    StartIntroduction();
}

void GuessGameController::Start() {
    // The bar and its markers are placed once the interface rectangles have placed themselves.
    if (Slider* slider = progressSlider.Get()) slider->SetValueWithoutNotify(0);
    // A marker between two questions: child i sits at (i + 1) / n of the bar.
    const std::size_t count = questions.size();
    if (Transform* steps = progressStepRoot.Get()) {
        const std::vector<Transform*> markers = steps->Children();
        for (std::size_t i = 0; i < markers.size(); ++i) {
            // With four questions, children 0, 1 and 2 go to 0.25, 0.5 and 0.75, and child 3 and
            // later ones are hidden. With no questions `shown` is false for each marker, so the
            // division by `count` below is not reached.
            const bool shown = i + 1 < count;
            markers[i]->GetGameObject()->SetActive(shown);
            if (auto* rect = markers[i]->GetGameObject()->GetComponent<RectTransform>(); rect && shown) {
                const float x = static_cast<float>(i + 1) / static_cast<float>(count);
                // Both anchors get the same x, which pins the marker to a point of the bar that
                // moves with the bar's width. The offset's x is then zeroed so that it sits
                // exactly there; the vertical layout is kept.
                rect->SetAnchors({x, rect->AnchorMin().y}, {x, rect->AnchorMax().y});
                rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
            }
        }
        if (count > 1 && markers.size() + 1 < count)
            Log::Error(Where() + ": " + std::to_string(count) + " questions want " + std::to_string(count - 1) +
                       " step markers; the progress bar has " + std::to_string(markers.size()));
    }
    Ref<GuessGameController> self(this);
    // The label follows the property, so code that changes the chances through TakeChances has no
    // label to update. AddTo(this) ties the subscription to this component.
    _currentChance
        .Subscribe([self](const std::int32_t& chances) {
            GuessGameController* game = self.Get();
            if (!game) return;
            const std::string format = game->chanceCounterFormat.ToLocalizeString();
            std::string shown;
            // The format is localised text, so a translation with a broken placeholder can make
            // Format throw. The bare number is shown then, and the exception does not escape into
            // whoever changed the chances.
            try {
                shown = TextFormat::Format(format, chances);
            } catch (const std::exception& e) {
                Log::Error(game->Where() + ": the chance counter's format \"" + format + "\" cannot be used (" +
                           e.what() + ")");
                shown = std::to_string(chances);
            }
            SetText(game->chanceCounterText, shown);
        })
        .AddTo(this);
    // Buttons that are not set are skipped. The actions passed in capture the Ref `self` and not
    // `this`, so they can find out that the game has gone.
    const auto bind = [this](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get())
            b->OnClickAsObservable().Subscribe([action](const Unit&) { action(); }).AddTo(this);
    };
    bind(detailButton, [self] {
        if (GuessGameController* game = self.Get()) Switch(game->detailPanel, true);
    });
    bind(detailCloseButton, [self] {
        if (GuessGameController* game = self.Get()) Switch(game->detailPanel, false);
    });
    bind(tipButton, [] { LevelManager::TipButtonClick(); });
    bind(addChanceButton, [self] {
        // The two callbacks share this flag through a shared_ptr because they outlive the click
        // handler. The first records the reward; the second grants the chances only if the flag is
        // set by then. Each click makes its own flag, so one reward cannot count for another
        // showing.
        auto rewarded = std::make_shared<bool>(false);
        Adverts::Get().ShowRV([rewarded] { *rewarded = true; },
                              [self, rewarded] {
                                  GuessGameController* game = self.Get();
                                  if (*rewarded && game) game->TakeChances(kAddedChances);
                              },
                              kChancePlacement);
    });
    bind(backButton, [] { SceneInfoManager::BackScene(); });
    SetText(detailIntroductionText, introduction.ToLocalizeString());
}

// These three taps are not bound with AddTo(this) like the ones in Start, so they must be disposed
// here. The seat and the instance are released before the base class tears down.
void GuessGameController::OnDestroy() {
    questionTap_.Dispose();
    finishTap_.Dispose();
    conclusionButtonTap_.Dispose();
    secondChance_.Leave();
    SoleInstance<GuessGameController>::Clear(this);
    TemplateAsset::OnDestroy();
}

// The one place where the count changes after Awake: -1 for a pick, +10 for a reward or a revival.
// It does not look at phase_; starting a question again is left to Revive.
void GuessGameController::TakeChances(std::int32_t change) { _currentChance.SetValue(_currentChance.Value() + change); }

// ---------------------------------------------------------------------------------------------
// Introduction

void GuessGameController::StartIntroduction() { Tasks::Start(this, IntroductionFlow()); }

Task<void> GuessGameController::IntroductionFlow() {
    phase_ = Phase::Introduction;
    SetText(introductionText, "");
    Switch(introductionContinue, false);
    if (CanvasGroup* cg = introductionRoot.Get()) {
        cg->SetAlpha(1);
        cg->GetGameObject()->SetActive(true);
    }
    const std::string text = introduction.ToLocalizeString();
    const int length = DialogueRootScript::VisibleLength(text);
    // Tweens a character count from 0 to `length` and shows the matching prefix. A text of 30
    // visible characters takes 30 / 12 = 2.5 seconds, and linear easing keeps the pace even. An
    // empty text skips the tween, which would have nothing to type.
    if (Text* label = introductionText.Get(); label && length > 0) {
        Ref<Text> ref(label);
        auto shown = std::make_shared<float>(0.0f);
        Tween typing = Tweens::To([shown] { return *shown; },
                                  [ref, shown, text](float v) {
                                      *shown = v;
                                      if (Text* t = ref.Get())
                                          t->SetText(DialogueRootScript::RichPrefix(text, static_cast<int>(v)));
                                  },
                                  static_cast<float>(length), length / kTypingSpeed)
                           .SetEase(Ease::Linear)
                           .SetTarget(label);
        co_await TweenAsObservable::AsObservable(typing);
    }
    // Sets the whole text whatever the typing left on the label, which also covers the empty text
    // that was never typed.
    SetText(introductionText, text);
    Switch(introductionContinue, true);
    Log::Info("GuessGameController: the introduction waits for a tap");
    if (Button* tap = TapOf(introductionRoot)) {
        // The button is subscribed to only now, so taps made while the text is typing do not skip
        // it. Take(1) ends the stream after one tap, so a second tap during the fade does nothing.
        Observable<Unit> first = tap->OnClickAsObservable().Take(1);
        co_await first;
        if (IsDestroyPending()) co_return;  // the screen went with the game
    } else {
        Log::Error(Where() + ": the introduction screen has no Button to tap; the questions follow at once");
    }
    co_await EndIntroduction();
}

Task<void> GuessGameController::EndIntroduction() {
    co_await FadeTo(introductionRoot.Get(), 0, kIntroductionFadeSeconds);
    if (Button* detail = detailButton.Get()) {
        Transform* t = detail->GetTransform();
        Tweens::Kill(t);
        // Scaled to zero before it is switched on, so the button does not flash at full size for a
        // frame before it pops in.
        t->SetLocalScale({0, 0, 0});
        detail->GetGameObject()->SetActive(true);
        co_await ScaleTo(t, 1, kDetailButtonSeconds, Ease::OutBack);
    }
    if (CanvasGroup* ads = adButtonGroup.Get()) {
        ShowTransparent(ads);
        // ShowTransparent touches neither of these two flags, so they are set here to make the
        // group's buttons tappable.
        ads->SetInteractable(true);
        ads->SetBlocksRaycasts(true);
        co_await FadeTo(ads, 1, kAdGroupFadeSeconds);
    }
    StartQuestion();
}

// ---------------------------------------------------------------------------------------------
// Questions

void GuessGameController::StartQuestion() { Tasks::Start(this, QuestionFlow()); }

// Presents the question at _questionIndex, or ends in failure or at the finish screen. It is the
// common entry after the introduction, after a pick, after a skipped question and after Revive, so
// the checks at its top cover each of those paths.
Task<void> GuessGameController::QuestionFlow() {
    questionTap_.Set(Disposable());  // whatever was armed is over
    // Chances are tested before the index. A true pick with the last chance on the last question
    // still wins, because OnQuestionButtonClick goes to ShowFinish directly; on an earlier
    // question the same pick moves the index on and the failure shows up here.
    if (_currentChance.Value() < 1) {
        phase_ = Phase::OutOfChances;
        Log::Info("GuessGameController: no chance left at question " + std::to_string(_questionIndex + 1));
        LevelManager::LevelFail(LevelFailure::OutOfChances);
        co_return;
    }
    if (static_cast<std::size_t>(_questionIndex) >= questions.size()) {
        ShowFinish();
        co_return;
    }
    phase_ = Phase::Presenting;
    const QuestionData& question = questions[static_cast<std::size_t>(_questionIndex)];
    SetText(questionTitleText, question.title.ToLocalizeString());

    std::vector<std::string> statements;
    for (const MLSID& statement : question.questions) statements.push_back(statement.ToLocalizeString());
    // Shuffles by giving each statement index a random key and sorting by it. `order` then maps a
    // button slot to a statement: order {2, 0, 1} puts statement 2 on the first button and the
    // true one, index 0, on the second.
    std::vector<std::pair<double, std::size_t>> keyed;
    std::uniform_real_distribution<double> key(0, 1);
    for (std::size_t i = 0; i < statements.size(); ++i) keyed.emplace_back(key(random_), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    for (const auto& [k, i] : keyed) order.push_back(i);
    // More statements than buttons: the true one is always among those shown.
    const std::size_t slots = questionButtons.size();
    if (order.size() > slots && slots > 0) {
        const auto truth = std::find(order.begin(), order.end(), std::size_t{0});
        // With five statements and three buttons, order {3, 1, 4, 0, 2} has the truth at position
        // 3, out of sight. If the draw gives slot 1, the swap makes it {3, 0, 4, 1, 2}, and
        // statements 3, 0 and 4 are shown. A truth already within the slots stays where the
        // shuffle put it.
        if (static_cast<std::size_t>(truth - order.begin()) >= slots)
            std::iter_swap(truth, order.begin() + std::uniform_int_distribution<std::size_t>(0, slots - 1)(random_));
    }
    std::vector<Button*> shown;
    for (std::size_t i = 0; i < slots; ++i) {
        Button* button = questionButtons[i].Get();
        if (!button) continue;
        if (i >= order.size()) {
            button->GetGameObject()->SetActive(false);  // no statement for this choice
            continue;
        }
        const std::string& text = statements[order[i]];
        if (Text* label = LabelOf(button->GetGameObject())) label->SetText(text);
        // The true statement never hides, even when a false one reads the same.
        const bool picked = order[i] != 0 && _selectedQuestions.count(text) > 0;
        button->GetGameObject()->SetActive(!picked);
        if (!picked) shown.push_back(button);
    }
    // Skipping costs no chance. The remembered picks are cleared because they belong to one
    // question, and a fresh task presents the next one, where the end of the list is caught by the
    // check at the top.
    if (shown.empty()) {
        Log::Error(Where() + ": question " + std::to_string(_questionIndex + 1) +
                   " shows no choice (no statements or no choice buttons); it is skipped");
        _selectedQuestions.clear();
        ++_questionIndex;
        StartQuestion();
        co_return;
    }

    CanvasGroup* screen = questionRoot.Get();
    ShowTransparent(screen);
    // The introduction has faded to nothing by now but was still active. On later questions this
    // has no further effect.
    Switch(introductionRoot, false);
    co_await FadeTo(screen, 1, kQuestionFadeInSeconds);
    // Armed only after the fade has ended, so a tap on a half-visible choice is not taken as a
    // pick.
    Arm(std::move(shown));
}

void GuessGameController::Arm(std::vector<Button*> shown) {
    phase_ = Phase::Armed;
    Log::Info("GuessGameController: question " + std::to_string(_questionIndex + 1) + " of " +
              std::to_string(questions.size()) + " waits for a pick (" + std::to_string(_currentChance.Value()) +
              " chances)");
    // The first tap on any of the shown choices; Set disposes the listener armed before, if any.
    Ref<GuessGameController> self(this);
    // Copies `shown` in the same order, since the index that FirstOf delivers is used to look up
    // the button here. The entries are Refs because the tap may come long after this call.
    std::vector<Ref<Button>> choices(shown.begin(), shown.end());
    questionTap_.Set(MiniGameTaps::FirstOf(shown).Subscribe([self, choices](const std::size_t& i) {
        if (GuessGameController* game = self.Get()) game->OnChoice(choices[i].Get());
    }));
}

void GuessGameController::OnChoice(Button* button) {
    // Leaving the Armed phase at once, before any fade, is what makes a second tap in the same
    // moment harmless: it finds Picking and returns.
    if (phase_ != Phase::Armed || !button) return;
    questionTap_.Set(Disposable());
    phase_ = Phase::Picking;
    // The pick is passed on as the text on the button, not as an index, because the slots are
    // dealt anew at each presentation.
    const Text* label = LabelOf(button->GetGameObject());
    Tasks::Start(this, OnQuestionButtonClick(label ? label->GetText() : std::string()));
}

Task<void> GuessGameController::OnQuestionButtonClick(std::string content) {
    co_await FadeTo(questionRoot.Get(), 0, kQuestionFadeOutSeconds);
    if (static_cast<std::size_t>(_questionIndex) >= questions.size()) co_return;
    // Compared by text, so a false statement worded exactly like the true one counts as true as
    // well.
    const bool correct = content == TrueStatement();
    Log::Info("GuessGameController: \"" + content + "\" is " + (correct ? "true" : "false"));
    GameSounds::Get().PlayEffectSound(correct ? SoundIds::CorrectAnswer : SoundIds::WrongTap);
    const std::string answer = (correct ? yesText : noText).ToLocalizeString();
    Transform* b = bubble.Get();
    // The answer is set and the scale zeroed before the bubble appears. The pop is not awaited, so
    // it runs alongside the progress bar and the character's animation.
    if (b) {
        if (Text* label = LabelOf(b->GetGameObject())) label->SetText(answer);
        Tweens::Kill(b);
        b->SetLocalScale({0, 0, 0});
        b->GetGameObject()->SetActive(true);
        Tweens::Scale(b, 1, kBubbleShowSeconds).SetEase(Ease::OutBack).SetTarget(b);
    }
    if (correct)
        if (Slider* slider = progressSlider.Get()) {
            Ref<Slider> ref(slider);
            // The index has not moved on yet, hence the + 1: solving the first of four questions
            // takes the bar to 0.25, where Start placed the first marker. The tween starts from
            // the slider's present value.
            const float to = static_cast<float>(_questionIndex + 1) / static_cast<float>(questions.size());
            Tweens::Kill(slider);
            Tweens::To([ref] { return ref.Get() ? ref->Value() : 0.0f; },
                       [ref](float v) {
                           if (Slider* s = ref.Get()) s->SetValue(v);
                       },
                       to, kProgressSeconds)
                .SetTarget(slider);
        }
    // The chance is spent before the character reacts, so the counter drops during the animation.
    // Whether any are left is not asked until QuestionFlow runs again, so chances added meanwhile
    // still count.
    TakeChances(-1);
    AddHistory(content, correct);
    co_await Talk(correct);

    // The idle animation loops on track 0, the one Talk used. It is looked up first, so a
    // character without it is left as it is.
    if (SkeletonAnimationPlayer* player = characterAnim.Get(); player && player->FindAnimation(kIdleAnimation))
        player->SetAnimation(0, kIdleAnimation, true);
    if ((b = bubble.Get())) {
        // Its answer goes first: a label shrunk to nothing has no room for a line.
        if (Text* label = LabelOf(b->GetGameObject())) label->SetText("");
        Ref<Transform> ref(b);
        Tweens::Kill(b);
        Tweens::Scale(b, 0, kBubbleHideSeconds).SetTarget(b).OnComplete([ref] {
            if (Transform* t = ref.Get()) t->GetGameObject()->SetActive(false);
        });
    }
    // A true pick forgets the hidden statements and moves on; a false one adds its text, so the
    // next presentation of the same question leaves that choice out.
    if (correct) {
        _selectedQuestions.clear();
        ++_questionIndex;
        if (static_cast<std::size_t>(_questionIndex) >= questions.size()) {
            ShowFinish();
            co_return;
        }
    } else {
        _selectedQuestions.insert(content);
    }
    StartQuestion();
}

Task<void> GuessGameController::Talk(bool correct) {
    const char* name = correct ? kNodAnimation : kShakeAnimation;
    SkeletonAnimationPlayer* player = characterAnim.Get();
    const SkeletonAnimation* animation = player ? player->FindAnimation(name) : nullptr;
    // A NaN, infinite or negative setting becomes 0, so neither the delay nor the deadline below
    // can turn into an endless wait.
    const double nominal = std::isfinite(talkSeconds) && talkSeconds > 0 ? talkSeconds : 0.0;
    // A found animation implies a player, so SetAnimation is not reached with a null one. A
    // refusal by SetAnimation is handled like a missing animation.
    if (!animation || !player->SetAnimation(0, name, false)) {
        Log::Error(Where() + ": the character has no animation \"" + name + "\"; the game goes on after " +
                   TextFormat::Format("{0:0.##}", nominal) + " s");
        co_await Tasks::Delay(nominal);
        co_return;
    }
    // Its end, or its being replaced or gone; an animation that cannot play (its object
    // switched off) is given up after its own length and the nominal time.
    Ref<SkeletonAnimationPlayer> ref(player);
    const std::string wanted = name;
    // The deadline is a fixed point in time: a nod of 2 seconds with talkSeconds at 1.5 is given
    // up 3.5 seconds after it starts. Without it, an animation that never completes would hold the
    // game in the Picking phase.
    const double deadline = Engine::Current().Time() + animation->Length() + nominal;
    Observable<Unit> ended = Tasks::WaitUntil([ref, wanted, deadline] {
        const SkeletonAnimationPlayer* p = ref.Get();
        return !p || p->CurrentAnimation(0) != wanted || p->IsComplete(0) || Engine::Current().Time() >= deadline;
    });
    co_await ended;
}

void GuessGameController::AddHistory(const std::string& content, bool correct) {
    GameObject* cell = detailCell.Get();
    if (!cell) return;
    // The template cell stays inactive and is copied for each pick, next to it under the same
    // parent. The copy is then switched on by hand.
    GameObject* line = Instantiate(*cell, cell->GetTransform()->Parent());
    if (!line) return;
    line->SetActive(true);
    const std::vector<Text*> labels = line->GetComponentsInChildren<Text>(true);
    // The first label takes the pick and the second the answer, so the order of the labels in the
    // cell matters. With one label the pick is still written and the answer is left out.
    if (labels.size() < 2) {
        Log::Error(Where() + ": the detail cell \"" + cell->Name() + "\" has " + std::to_string(labels.size()) +
                   " text labels, not two (the pick and the answer)");
        if (!labels.empty()) labels[0]->SetText(content);
        return;
    }
    labels[0]->SetText(content);
    labels[1]->SetText((correct ? yesText : noText).ToLocalizeString());
    labels[1]->SetColor(correct ? kCorrectColor : kWrongColor);
}

// ---------------------------------------------------------------------------------------------
// Failure and revival

bool GuessGameController::Offers(LevelFailure why) { return why == LevelFailure::OutOfChances; }

// Checks the reason again and does not rely on Offers having been asked first.
void GuessGameController::Continue(LevelFailure why) {
    if (why == LevelFailure::OutOfChances) Revive();
}

void GuessGameController::Revive() {
    // Chances are added before the question starts, or QuestionFlow would still see none and fail
    // the level again. _selectedQuestions is left alone, so false statements already tried on this
    // question stay hidden.
    TakeChances(kAddedChances);
    // Presented only when nothing is on its way: an armed, presenting or answering question
    // goes on by itself, and a second presentation would arm a second listener.
    if (phase_ == Phase::OutOfChances) StartQuestion();
}

// ---------------------------------------------------------------------------------------------
// Finish and conclusion

void GuessGameController::ShowFinish() {
    phase_ = Phase::Finish;
    Log::Info("GuessGameController: the finish screen is shown");
    questionTap_.Set(Disposable());
    Switch(questionRoot, false);
    if (CanvasGroup* finish = finishRoot.Get()) {
        ShowTransparent(finish);
        AlphaTween(finish, 1, kFinishFadeSeconds);
    }
    if (CanvasGroup* ads = adButtonGroup.Get()) {
        // Not tappable from the start of its fade; switched off at its end.
        ads->SetInteractable(false);
        ads->SetBlocksRaycasts(false);
        // AlphaTween does not stop earlier tweens itself, so a fade-in still running on the group
        // has to be ended here.
        Tweens::Kill(ads);
        Ref<CanvasGroup> ref(ads);
        AlphaTween(ads, 0, kAdGroupFadeSeconds).OnComplete([ref] {
            if (CanvasGroup* g = ref.Get()) g->GetGameObject()->SetActive(false);
        });
    }
    Ref<GuessGameController> self(this);
    if (Button* finish = finishButton.Get())
        finishTap_ = finish->OnClickAsObservable().Subscribe([self](const Unit&) {
            GuessGameController* game = self.Get();
            // The phase test makes the two buttons exclude each other: once one of them has moved
            // the game out of Finish, a late callback of the other returns here or in the handler
            // below.
            if (!game || game->phase_ != Phase::Finish) return;
            game->DropFinishButtons();
            game->phase_ = Phase::Done;
            LevelManager::LevelFinish();
        });
    if (Button* show = showConclusionButton.Get())
        conclusionButtonTap_ = show->OnClickAsObservable().Subscribe([self](const Unit&) {
            auto rewarded = std::make_shared<bool>(false);
            Adverts::Get().ShowRV([rewarded] { *rewarded = true; },
                                  [self, rewarded] {
                                      GuessGameController* game = self.Get();
                                      // The phase is read when the advertisement reports back, not
                                      // when the button is tapped. If the player has finished the
                                      // level in between, the phase is Done and the conclusion
                                      // does not open. Without a reward both buttons stay live for
                                      // another try.
                                      if (!*rewarded || !game || game->phase_ != Phase::Finish) return;
                                      game->DropFinishButtons();
                                      game->phase_ = Phase::Conclusion;
                                      Tasks::Start(game, game->ShowConclusion());
                                  },
                                  kConclusionPlacement);
        });
}

void GuessGameController::DropFinishButtons() {
    finishTap_.Dispose();
    conclusionButtonTap_.Dispose();
}

Task<void> GuessGameController::ShowConclusion() {
    // The finish screen fades out and is switched off before the conclusion becomes active, so the
    // two screens do not overlap.
    co_await FadeTo(finishRoot.Get(), 0, kFinishFadeSeconds);
    Switch(finishRoot, false);
    CanvasGroup* screen = conclusionRoot.Get();
    ShowTransparent(screen);
    SetText(conclusionText, conclusion.ToLocalizeString());
    co_await FadeTo(screen, 1, kConclusionFadeSeconds);
    Log::Info("GuessGameController: the conclusion is shown");
    if (Button* tap = TapOf(conclusionRoot)) {
        Observable<Unit> first = tap->OnClickAsObservable().Take(1);
        co_await first;
        // The wait can end without a tap when the button goes away with the game. Returning here
        // keeps LevelFinish from being called while the game is being torn down.
        if (IsDestroyPending()) co_return;
    } else {
        Log::Error(Where() + ": the conclusion screen has no Button to tap; the level finishes at once");
    }
    phase_ = Phase::Done;
    LevelManager::LevelFinish();
}

}  // namespace tx
