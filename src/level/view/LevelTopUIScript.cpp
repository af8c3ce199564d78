/*
 * Drives the level HUD. Awake blanks the question, remembers where the title rests, subscribes to
 * step changes, takes the two view seats and starts Setup, which waits a frame before filling in
 * what depends on the kind of level: item cells, question line, countdown visibility. Update
 * refreshes the countdown, the item levels' back button and the caption, while a step change
 * rewrites the title, question or counter. The tasks hold a Ref to the HUD and look it up again
 * before using it after a wait, because it can be destroyed in between.
 */
#include "level/view/LevelTopUIScript.h"

#include <cmath>

#include "level/LevelInfo.h"
#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "level/view/LevelItemCellScript.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelViewSprites.h"
#include "localisation/MLSController.h"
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
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

namespace {

// A label that is not set is passed over, so a HUD may leave out texts it does not use.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

// A format text of the level's content; a malformed one is shown as it is, and logged.
std::string FormatOr(const std::string& format, std::int32_t value, const char* what) {
    try {
        return TextFormat::Format(format, value);
    } catch (const std::exception& e) {
        Log::Error(std::string("LevelTopUIScript: the ") + what + " \"" + format +
                   "\" is not a format text: " + e.what());
        return format;
    }
}

}  // namespace

LevelTopUIScript::LevelTopUIScript() = default;
LevelTopUIScript::~LevelTopUIScript() = default;

// These strings name the fields for content, so renaming a member is harmless while its string
// stays. The level, the title's rest position, the caption time and the seats are left out because
// they are run-time state.
void LevelTopUIScript::Reflect(TypeInfo<LevelTopUIScript>& t) {
    t.Field("titleRoot", &LevelTopUIScript::titleRoot);
    t.Field("titleText", &LevelTopUIScript::titleText);
    t.Field("questionText", &LevelTopUIScript::questionText);
    t.Field("questionAnimText", &LevelTopUIScript::questionAnimText);
    t.Field("counterText", &LevelTopUIScript::counterText);
    t.Field("timerText", &LevelTopUIScript::timerText);
    t.Field("IntroText", &LevelTopUIScript::IntroText);
    t.Field("stepMarkTemplate", &LevelTopUIScript::stepMarkTemplate);
    t.Field("IntroRoot", &LevelTopUIScript::IntroRoot);
    t.Field("contentRoot", &LevelTopUIScript::contentRoot);
    t.Field("settingButton", &LevelTopUIScript::settingButton);
    t.Field("featureBackButton", &LevelTopUIScript::featureBackButton);
    t.Field("stepMarkRootCG", &LevelTopUIScript::stepMarkRootCG);
    t.Field("itemCellInstance", &LevelTopUIScript::itemCellInstance);
}

LevelTopUIScript* LevelTopUIScript::Instance() { return SoleInstance<LevelTopUIScript>::Get(); }

std::string LevelTopUIScript::TimerText(float seconds) {
    // Rounding up keeps 00:00 for a timer that has run out: with the built-in format 0.2 gives
    // 00:01 and 59.2 becomes 60, so 01:00. At -0.5 the result is not above zero and the count
    // stays 0. Minutes are not capped at 59: 3725 seconds reads 62:05.
    const double up = std::ceil(static_cast<double>(seconds));
    const std::int64_t whole = up > 0 ? static_cast<std::int64_t>(up) : 0;
    return MLSController::FormatText(kTimerId, kTimerFormat, {FormatArg(whole / 60), FormatArg(whole % 60)});
}

void LevelTopUIScript::Awake() {
    TemplateAsset::Awake();
    SoleInstance<LevelTopUIScript>::Set(this);
    LevelInfo* level = LevelManager::CurrentLevel();
    level_ = level;
    SetText(questionText, "");
    // Recorded before anything moves the title: SlideTitle overwrites the position and needs this
    // one as the end of its tween.
    if (GameObject* title = titleRoot.Get()) titleRest_ = title->GetTransform()->LocalPosition();
    // Item levels that are not complex come through here too; Update shows their back button again
    // while an item cell has focus. A complex level gets its title from onQuestionChanged instead.
    if (level && !level->isComplexLevel) {
        SetText(titleText, LevelViewSprites::Wrap(level->Title.ToLocalizeString()));
        if (Button* back = featureBackButton.Get()) back->GetGameObject()->SetActive(false);
    }
    Ref<LevelTopUIScript> self(this);
    LevelManager::OnStepChanged()
        .Subscribe([self](const Unit&) {
            if (LevelTopUIScript* hud = self.Get()) hud->onQuestionChanged();
        })
        .AddTo(this);
    HideTitle();
    if (Button* setting = settingButton.Get())
        setting->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }).AddTo(this);
    hudSeat_ = Seat<LevelHudView>::Take(*this);
    itemBarSeat_ = Seat<LevelItemBarView>::Take(itemBar_);
    Tasks::Start(this, Setup(self));
}

Task<void> LevelTopUIScript::Setup(Ref<LevelTopUIScript> self) {
    co_await Tasks::NextFrame();
    LevelTopUIScript* hud = self.Get();
    if (!hud) co_return;
    LevelInfo* level = hud->level_.Get();
    if (level && level->isItemLevel) {
        SetText(hud->questionText, level->InGameTitle.ToLocalizeString());
        // The item list may still be empty at this point, so the cells wait for its first entry.
        // The list is then walked once. On an item level the rest of this task, including the
        // countdown's visibility and the back button's handler, waits as well.
        Observable<Unit> itemsIn = Tasks::WaitUntil([] { return !LevelManager::ItemPointList().empty(); });
        co_await itemsIn;
        hud = self.Get();
        if (!hud) co_return;
        LevelItemCellScript* tpl = hud->itemCellInstance.Get();
        if (!tpl) {
            Log::Error("LevelTopUIScript \"" + hud->GetGameObject()->Name() + "\": no item cell template for level \"" +
                       level->ID + "\"");
        } else {
            // The cells become siblings of the template, under the same parent, one for each
            // non-null point in list order.
            Transform* parent = tpl->GetTransform()->Parent();
            for (LevelItemPoint* point : LevelManager::ItemPointList()) {
                if (!point) continue;
                if (LevelItemCellScript* cell = Instantiate(*tpl, parent)) cell->Setup(point);
            }
        }
    } else if (level && !level->isComplexLevel) {
        SetText(hud->questionText,
                FormatOr(level->InGameTitle.ToLocalizeString(), LevelManager::CurrentLevelMaxStep(), "question title"));
    }
    if (level && (level->IsMiniGame() || level->isItemLevel))
        if (Text* title = hud->titleText.Get()) title->GetGameObject()->SetActive(false);
    if (Text* timer = hud->timerText.Get()) {
        timer->SetText(TimerText(LevelManager::Timer()));
        // The countdown shows on levels that have one.
        timer->GetGameObject()->SetActive(level && level->TimeLimit > 0);
    }
    if (Button* back = hud->featureBackButton.Get())
        back->OnClickAsObservable()
            .Subscribe([](const Unit&) {
                // With no focused cell a click does nothing.
                if (LevelItemCellScript* cell = LevelItemCellScript::FocusCell()) cell->CancelFocus();
            })
            .AddTo(hud);
}

void LevelTopUIScript::Update() {
    if (Text* timer = timerText.Get()) timer->SetText(TimerText(LevelManager::Timer()));
    const LevelInfo* level = level_.Get();
    // Polled each frame, so the button follows the focus however it was gained or lost. On other
    // levels its state is not touched here.
    if (level && level->isItemLevel)
        if (Button* back = featureBackButton.Get())
            back->GetGameObject()->SetActive(LevelItemCellScript::FocusCell() != nullptr);
    GameObject* intro = IntroRoot.Get();
    // The frame that uses up the remaining time still shows the caption; the next one hides it.
    // ShowIntro only sets text and time, so the caption appears with the next Update, and a second
    // call during the display starts the full two seconds again.
    if (_introTime > 0) {
        if (intro) intro->SetActive(true);
        _introTime -= static_cast<float>(Engine::Current().DeltaTime());
    } else if (intro) {
        intro->SetActive(false);
    }
}

void LevelTopUIScript::OnDestroy() {
    // Both seats are given up first, while the HUD and its item bar still exist, so neither role
    // outlives the object that plays it.
    hudSeat_.Leave();
    itemBarSeat_.Leave();
    SoleInstance<LevelTopUIScript>::Clear(this);
    TemplateAsset::OnDestroy();
}

void LevelTopUIScript::ShowIntro(const std::string& text) {
    SetText(IntroText, text);
    _introTime = kIntroSeconds;
}

Task<void> LevelTopUIScript::ShowTitle() { return SlideTitle(Ref<LevelTopUIScript>(this)); }

Task<void> LevelTopUIScript::SlideTitle(Ref<LevelTopUIScript> self) {
    LevelTopUIScript* hud = self.Get();
    if (!hud) co_return;
    GameObject* title = hud->titleRoot.Get();
    if (!title) co_return;
    // The order matters: the title is switched on and its layout rebuilt before its height is
    // read, so that the height fits the current content. With a height of 120 the title starts at
    // (0, 120, 0) and slides to its rest position, overshooting slightly through OutBack. Without
    // a RectTransform the start height is 0.
    title->SetActive(true);
    auto* rect = dynamic_cast<RectTransform*>(title->GetTransform());
    if (rect) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The step marks stay invisible during the slide and fade in only once it has finished.
    if (CanvasGroup* cg = hud->stepMarkRootCG.Get()) cg->SetAlpha(0);
    const float height = rect ? rect->GetRect().height : 0;
    Transform* tr = title->GetTransform();
    tr->SetLocalPosition({0, height, 0});
    co_await TweenAsObservable::AsObservable(
        Tweens::LocalMove(tr, hud->titleRest_, kTitleSlideSeconds).SetEase(Ease::OutBack).SetTarget(tr));
    hud = self.Get();
    if (!hud) co_return;
    if (CanvasGroup* cg = hud->stepMarkRootCG.Get()) {
        // The tween's callbacks can run after the group is destroyed, so they go through a Ref:
        // reading then yields the end value 1 and writing does nothing.
        Ref<CanvasGroup> ref(cg);
        co_await TweenAsObservable::AsObservable(Tweens::To([ref] { return ref.Get() ? ref->Alpha() : 1.0f; },
                                                            [ref](float a) {
                                                                if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                                                            },
                                                            1.0f, kStepMarkFadeSeconds)
                                                     .SetTarget(cg));
    }
}

Task<void> LevelTopUIScript::ShowSwitchTitleAnim() { co_return; }

void LevelTopUIScript::HideTitle() {
    if (GameObject* title = titleRoot.Get()) title->SetActive(false);
}

// Runs on each step change. Example for a plain level with 5 steps, at step 2: the counter's
// format receives the 3 still to find, the question's format receives the total of 5.
void LevelTopUIScript::onQuestionChanged() {
    const LevelInfo* level = level_.Get();
    if (!level) return;
    const std::int32_t step = LevelManager::CurrentLevelStep();
    const std::int32_t maxStep = LevelManager::CurrentLevelMaxStep();
    if (level->isComplexLevel) {
        const LevelRootScript* root = LevelRootScript::Instance();
        const std::string q = root ? root->GetComplexQuestion() : std::string();
        // The question goes in as an argument, not as part of the format, so braces in it are
        // harmless. The step suffix needs at least two steps: step 1 of 3 adds "(1/3)", a single
        // question stands alone. Without a scene root the question part is empty.
        SetText(titleText, maxStep < 2 ? q : TextFormat::Format("{0}({1}/{2})", q, step, maxStep));
    } else if (level->isItemLevel) {
        SetText(counterText, TextFormat::Format("{0}/{1}", step, maxStep));
    } else {
        SetText(counterText,
                "·" + FormatOr(level->InGameTarget.ToLocalizeString(), maxStep - step, "answer counter") + "·");
        SetText(questionText, FormatOr(level->InGameTitle.ToLocalizeString(), maxStep, "question title"));
    }
}

}  // namespace tx
