/*
 * Shows the end of a level as a success or a failure page and carries out what its buttons offer.
 * Awake registers the panel, switches it off and wires the buttons; Show and ShowFailure both lead
 * to ShowPage, which picks the texts and offers, fades the panel in and may open the gift notice.
 * Offers paid for with an advert go through OfferAdvert, which hides the panel before the game
 * goes on. Button subscriptions sit in two groups, so that going home can drop a whole group at
 * once.
 */
#include "level/view/LevelFinishPanelScript.h"

#include <memory>

#include "base/GameConfig.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "messages/EventTypes.h"
#include "nodes/actions/CustomActionEvent.h"
#include "nodes/actions/CustomData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"
#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"
#include "base/Adverts.h"
#include "messages/Notices.h"

namespace tx {

namespace {

void Switch(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

LevelFinishPanelScript::LevelFinishPanelScript() = default;
LevelFinishPanelScript::~LevelFinishPanelScript() = default;

void LevelFinishPanelScript::Reflect(TypeInfo<LevelFinishPanelScript>& t) {
    t.Field("successGo", &LevelFinishPanelScript::successGo);
    t.Field("failGo", &LevelFinishPanelScript::failGo);
    t.Field("nextLevelButtonGo", &LevelFinishPanelScript::nextLevelButtonGo);
    t.Field("nextLevelStaminaMark", &LevelFinishPanelScript::nextLevelStaminaMark);
    t.Field("nextLevelButton", &LevelFinishPanelScript::nextLevelButton);
    t.Field("homeButton", &LevelFinishPanelScript::homeButton);
    t.Field("homeButton2", &LevelFinishPanelScript::homeButton2);
    t.Field("restartButton", &LevelFinishPanelScript::restartButton);
    t.Field("giftButton", &LevelFinishPanelScript::giftButton);
    t.Field("resumeButton", &LevelFinishPanelScript::resumeButton);
    t.Field("reviveButton", &LevelFinishPanelScript::reviveButton);
    t.Field("addChanceButton", &LevelFinishPanelScript::addChanceButton);
    t.Field("shareButton", &LevelFinishPanelScript::shareButton);
    t.Field("successMessage", &LevelFinishPanelScript::successMessage);
    t.Field("failTitle", &LevelFinishPanelScript::failTitle);
    t.Field("failMessage", &LevelFinishPanelScript::failMessage);
    t.Field("failurePages", &LevelFinishPanelScript::failurePages);
}

void LevelFinishPanelScript::FailurePage::Reflect(TypeInfo<FailurePage>& t) {
    t.Field("why", &FailurePage::why).Field("title", &FailurePage::title).Field("message", &FailurePage::message);
}

LevelFinishPanelScript* LevelFinishPanelScript::Instance() { return SoleInstance<LevelFinishPanelScript>::Get(); }

// Ties the tap to the given group, so clearing or disposing of the group ends it. The action is
// copied into the subscription and may outlive this call.
void LevelFinishPanelScript::Wire(const Ref<Button>& button, const CompositeDisposable& group,
                                  std::function<void()> action) {
    Button* b = button.Get();
    if (!b) return;  // an optional offer this panel does not have
    group.Add(b->OnClickAsObservable().Subscribe([action](const Unit&) { action(); }));
}

void LevelFinishPanelScript::OfferAdvert(const char* placement, std::function<void()> then) {
    Ref<LevelFinishPanelScript> self(this);
    // Both callbacks run after this function may have returned, so they share the flag on the
    // heap. The reward callback has to come before the second one, which reads the flag to decide
    // whether anything happens.
    auto rewarded = std::make_shared<bool>(false);
    Adverts::Get().ShowRV([rewarded] { *rewarded = true; },
                          [self, rewarded, then] {
                              LevelFinishPanelScript* panel = self.Get();
                              if (!*rewarded || !panel) return;  // closed without the reward: nothing changes
                              // The panel is hidden before the follow-up, so the game continues
                              // without the page over it.
                              panel->Hide();
                              if (then) then();
                          },
                          placement);
}

void LevelFinishPanelScript::OpenGiftNotice() { Notices::Open(kGiftNotice); }

void LevelFinishPanelScript::Awake() {
    TemplateAsset::Awake();
    SoleInstance<LevelFinishPanelScript>::Set(this);
    GetGameObject()->SetActive(false);
    Ref<LevelFinishPanelScript> self(this);
    Wire(nextLevelButton, _cd, [] { LevelManager::ToNextLevel(); });
    // Clearing the group before going back drops the taps on both this button and the next-level
    // button, so a second tap cannot ask for another scene change. The second home button does the
    // same for its own group.
    Wire(homeButton, _cd, [self] {
        if (LevelFinishPanelScript* panel = self.Get()) panel->_cd.Clear();
        SceneInfoManager::BackScene();
    });
    Wire(homeButton2, _cd2, [self] {
        if (LevelFinishPanelScript* panel = self.Get()) panel->_cd2.Clear();
        SceneInfoManager::BackScene();
    });
    Wire(restartButton, _cd2, [] { LevelManager::EnterLevel(LevelManager::CurrentLevel()); });
    // Tied to the component and not to either group, so clearing a group leaves the gift button
    // working.
    if (Button* gift = giftButton.Get())
        gift->OnClickAsObservable().Subscribe([](const Unit&) { OpenGiftNotice(); }).AddTo(this);
    // Time is added only once the advert has been rewarded; the lambda needs nothing from the
    // panel, which is hidden by then.
    Wire(resumeButton, _cd2, [self] {
        if (LevelFinishPanelScript* panel = self.Get())
            panel->OfferAdvert(kResumePlacement, [] { LevelManager::AddTimer(kExtraSeconds); });
    });
    // The failure reason is copied at the tap, so a page shown while the advert runs cannot change
    // which failure is continued.
    Wire(reviveButton, _cd2, [self] {
        if (LevelFinishPanelScript* panel = self.Get())
            panel->OfferAdvert(kRevivePlacement,
                               [why = panel->shownFailure_] { LevelSecondChance::Get().Continue(why); });
    });
    Wire(addChanceButton, _cd2, [self] {
        if (LevelFinishPanelScript* panel = self.Get())
            panel->OfferAdvert(kChancePlacement, [] { LevelSecondChance::Get().Continue(LevelFailure::OutOfChances); });
    });
    _cg = GetGameObject()->GetOrAddComponent<CanvasGroup>();
    // The seat taken here is given up in OnDestroy.
    seat_ = Seat<LevelFinishView>::Take(*this);
}

void LevelFinishPanelScript::OnDestroy() {
    _cd.Dispose();
    _cd2.Dispose();
    seat_.Leave();
    SoleInstance<LevelFinishPanelScript>::Clear(this);
    TemplateAsset::OnDestroy();
}

// A success has no failure reason, and a failure shown this way has none to give, so both pass
// Unknown; for a failure that selects the general page.
void LevelFinishPanelScript::Show(bool success) { ShowPage(success, LevelFailure::Unknown); }

void LevelFinishPanelScript::ShowFailure(LevelFailure why) { ShowPage(false, why); }

void LevelFinishPanelScript::ShowPage(bool success, LevelFailure why) {
    Log::Info(success ? std::string("LevelFinishPanelScript: success page")
                      : std::string("LevelFinishPanelScript: failure page (") + ToString(why) + ")");
    // Remembered for the revive button, which reads it when tapped. A success resets it, so no
    // reason is left over from an earlier failure.
    shownFailure_ = success ? LevelFailure::Unknown : why;
    Switch(successGo, success);
    Switch(failGo, !success);
    if (!success) {
        const auto offer = [](const Ref<Button>& button, bool on) {
            if (Button* b = button.Get()) b->GetGameObject()->SetActive(on);
        };
        // The extra-time offer depends on the reason alone, while the two second-chance offers
        // below also ask LevelSecondChance whether it offers one.
        offer(resumeButton, why == LevelFailure::TimeUp);
        // An exact match replaces whatever was chosen before, while an Unknown page is taken only
        // if nothing has been chosen yet. With pages Unknown and TimeUp in either order, TimeUp
        // gets its own page and Hit gets the Unknown one. If no page fits, the texts stay as they
        // are.
        const FailurePage* page = nullptr;
        for (const FailurePage& p : failurePages)
            if (p.why == why || (!page && p.why == LevelFailure::Unknown)) page = &p;
        if (page) {
            if (Text* title = failTitle.Get()) title->SetText(page->title.ToLocalizeString());
            if (Text* message = failMessage.Get()) message->SetText(page->message.ToLocalizeString());
        }
        LevelSecondChance& game = LevelSecondChance::Get();
        offer(addChanceButton, why == LevelFailure::OutOfChances && game.Offers(why));
        offer(reviveButton, (why == LevelFailure::Caught || why == LevelFailure::Hit) && game.Offers(why));
    }
    if (success) {
        if (Text* line = successMessage.Get()) {
            // The panel's own text is saved once, before it is first overwritten. A level without
            // a success text then gets this default back and not the text of a level shown
            // earlier.
            if (!defaultSuccess_) defaultSuccess_ = line->GetText();
            const LevelInfo* level = LevelManager::CurrentLevel();
            line->SetText(level && !level->SuccessText.ID.empty() ? level->SuccessText.ToLocalizeString()
                                                                  : *defaultSuccess_);
        }
        Switch(nextLevelButtonGo, LevelManager::HasNextLevel());
        // The stamina mark shows only for a next level that has not been played yet.
        Switch(nextLevelStaminaMark, !LevelManager::NextLevelPlayed());
    }
    GetGameObject()->SetActive(true);
    if (CanvasGroup* cg = _cg.Get()) {
        // An earlier fade is stopped first, so two tweens never drive the same alpha. If the group
        // disappears, the getter answers 1, the end value.
        Tweens::Kill(cg);
        cg->SetAlpha(0);
        Ref<CanvasGroup> ref(cg);
        Tweens::To([ref] { return ref.Get() ? ref->Alpha() : 1.0f; },
                   [ref](float a) {
                       if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                   },
                   1.0f, kFadeSeconds)
            .SetTarget(cg);
    }
    const GameConfig* config = GameConfig::Current();
    // Without a loaded configuration the default from a fresh GameConfig is used. The comparison
    // is strict: at a cost of 10, a stamina of 9 can open the notice and 10 cannot.
    const std::int32_t cost = config ? config->LevelStaminaCost : GameConfig().LevelStaminaCost;
    if (StatsManager::GetIntStatsCount(StatsType::Stamina) < cost &&
        !StatsManager::GetBoolStatsValue(StatsType::Gift_Shown)) {
        // The flag is set before the notice opens, so later pages do not open it again while it
        // stays set. The zeroed counter is also what lets Update show the gift button. This
        // applies to success and failure pages alike.
        StatsManager::SetBoolStatsValue(StatsType::Gift_Shown, true);
        StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 0);
        OpenGiftNotice();
    }
}

void LevelFinishPanelScript::Hide() { GetGameObject()->SetActive(false); }

void LevelFinishPanelScript::Update() {
    if (Button* gift = giftButton.Get()) {
        // Rechecked on every update, so the button follows changes to the stamina state and the
        // counter while the page is up.
        const bool infinite = StatsThreshold::InfinityStaminaActive();
        gift->GetGameObject()->SetActive(!infinite && StatsManager::GetIntStatsCount(StatsType::Gift_Counter) == 0);
    }
}

void LevelFinishPanelScript::NextLevelClick(const CustomData& action) {
    // The node's action is finished before the level changes, so the callback runs while the
    // current level is still in place. ContinueClick keeps the same order.
    if (action.callback) action.callback();
    LevelManager::ToNextLevel();
}

void LevelFinishPanelScript::ContinueClick(const CustomData& action) {
    if (action.callback) action.callback();
    LevelManager::ReplayLevel();
}

}  // namespace tx
