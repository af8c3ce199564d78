/*
 * Awake wires the buttons once, and each opening message then reaches preparePanel, which picks
 * the objects of the notice kind, stores the message's continuations, sets up the hint and answer
 * and restarts the close button's delay. The button handlers mostly ask for an advert and do their
 * work in its reward function, which looks the panel up again through a Ref because it may have
 * gone by then. What is unlocked or earned is kept in PanelLevelFlags and StatsManager, not in the
 * panel, so a reopened notice starts from there.
 */
#include "panels/NoticePanelScript.h"

#include <string>

#include "base/Adverts.h"
#include "base/Analytics.h"
#include "base/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "messages/EventMessage.h"
#include "messages/Notices.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Rx.h"
#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"
#include "panels/PanelLevelFlags.h"

namespace tx {

void NoticePanelScript::Open(std::int32_t kind, std::function<void()> reward, std::string text, std::string text2) {
    Notices::Open(kind, std::move(reward), std::move(text), std::move(text2));
}

void NoticePanelScript::Close(std::function<void()> closed) { Notices::Close(std::move(closed)); }

namespace {

// The configuration in use; without one (a start-up fault) its defaults, said in the log.
template <class F>
auto FromConfig(F read, const char* what) {
    // The result is returned by value, so nothing refers to the local defaults after the call.
    if (const GameConfig* config = GameConfig::Current()) return read(*config);
    Log::Error(std::string("NoticePanelScript: no GameConfig is loaded; ") + what + " takes its default");
    const GameConfig defaults;
    return read(defaults);
}

void SwitchObject(const Ref<GameObject>& object, bool on) {
    if (GameObject* go = object.Get()) go->SetActive(on);
}

// Switches the whole object that carries the component, not just the component. An unset reference
// is skipped, as not every layout has each text or button.
template <class C>
void SwitchOwner(const Ref<C>& component, bool on) {
    if (C* c = component.Get())
        if (GameObject* go = c->GetGameObject()) go->SetActive(on);
}

}  // namespace

void NoticePanelScript::TypeData::Reflect(TypeInfo<TypeData>& t) { t.Field("targetObjects", &TypeData::targetObjects); }

void NoticePanelScript::Reflect(TypeInfo<NoticePanelScript>& t) {
    t.Field("typeDataList", &NoticePanelScript::typeDataList);
    t.Field("closeButton", &NoticePanelScript::closeButton);
    t.Field("staminaAdButton", &NoticePanelScript::staminaAdButton);
    t.Field("infinityStaminaButton", &NoticePanelScript::infinityStaminaButton);
    t.Field("unlockAllLevelButton", &NoticePanelScript::unlockAllLevelButton);
    t.Field("unlockLevelButton", &NoticePanelScript::unlockLevelButton);
    t.Field("giftButton", &NoticePanelScript::giftButton);
    t.Field("infinityStaminaButton2", &NoticePanelScript::infinityStaminaButton2);
    t.Field("unlockAllLevelButton2", &NoticePanelScript::unlockAllLevelButton2);
    t.Field("tipButton", &NoticePanelScript::tipButton);
    t.Field("answerButton", &NoticePanelScript::answerButton);
    t.Field("closeButtons", &NoticePanelScript::closeButtons);
    t.Field("tipText", &NoticePanelScript::tipText);
    t.Field("answerText", &NoticePanelScript::answerText);
}

NoticePanelScript::NoticePanelScript() = default;

// Wiring belongs here and not in preparePanel, which runs on every opening: a second subscription
// would make one press act twice.
void NoticePanelScript::Awake() {
    CommonPanelScript::Awake();
    Wire(closeButton, &NoticePanelScript::OnClose);
    for (const Ref<Button>& button : closeButtons) Wire(button, &NoticePanelScript::OnClose);
    Wire(staminaAdButton, &NoticePanelScript::OnStaminaAd);
    Wire(infinityStaminaButton, &NoticePanelScript::OnInfinityStamina);
    Wire(infinityStaminaButton2, &NoticePanelScript::OnInfinityStamina);
    Wire(unlockAllLevelButton, &NoticePanelScript::OnUnlockAllLevel);
    Wire(unlockAllLevelButton2, &NoticePanelScript::OnUnlockAllLevel);
    Wire(giftButton, &NoticePanelScript::OnGift);
    Wire(unlockLevelButton, &NoticePanelScript::OnUnlockLevel);
    Wire(tipButton, &NoticePanelScript::OnTip);
    Wire(answerButton, &NoticePanelScript::OnAnswer);
}

// Ties one button to a member function. The subscription ends with the panel, and the Ref is
// checked again at each click.
void NoticePanelScript::Wire(const Ref<Button>& button, void (NoticePanelScript::*action)()) {
    Button* b = button.Get();
    if (!b) return;  // a kind without this offer
    Ref<NoticePanelScript> self(this);
    b->OnClickAsObservable()
        .Subscribe([self, action](const Unit&) {
            if (NoticePanelScript* panel = self.Get()) (panel->*action)();
        })
        .AddTo(this);
}

void NoticePanelScript::preparePanel(const EventMessage& message) {
    // All kinds are switched off before the chosen one goes on, because an object may be listed
    // under several kinds; in a single mixed pass a later kind could switch it off again.
    for (const TypeData& type : typeDataList)
        for (const Ref<GameObject>& object : type.targetObjects) SwitchObject(object, false);
    const std::int32_t kind = message.passingInt;
    Log::Info("NoticePanelScript: kind " + std::to_string(kind) + " opened");
    // The kind is a plain index: with 9 entries 0 to 8 are valid. Any other leaves all listed
    // objects off, but the rest of the opening still takes place.
    if (kind >= 0 && static_cast<std::size_t>(kind) < typeDataList.size()) {
        for (const Ref<GameObject>& object : typeDataList[static_cast<std::size_t>(kind)].targetObjects)
            SwitchObject(object, true);
    } else {
        Log::Error("NoticePanelScript \"" + GetGameObject()->Name() + "\": notice kind " + std::to_string(kind) +
                   " is not configured (typeDataList has " + std::to_string(typeDataList.size()) + " entries)");
    }

    // Replaced on every opening, also by empty functions, so a continuation of an earlier notice
    // cannot run from this one's buttons.
    callback = message.callback2;
    closeCallback = message.callback3;

    if (kind == kHintAndAnswer) {
        if (Text* t = tipText.Get()) t->SetText(message.passingString);
        if (Text* t = answerText.Get()) t->SetText(message.passingString2);
        const bool answer = PanelLevelFlags::Get().AnswerUnlocked();
        const bool tip = PanelLevelFlags::Get().TipUnlocked();
        // Runs after the kind's objects were switched on, so these four calls have the last word.
        // The answer flag outranks the hint flag: with both set, the hint text stays off.
        SwitchOwner(tipText, !answer && tip);
        SwitchOwner(answerText, answer);
        SwitchOwner(tipButton, !answer && !tip);
        SwitchOwner(answerButton, !answer);
    }

    SwitchOwner(closeButton, false);
    const double delay = FromConfig([](const GameConfig& c) { return c.StaminaPanelCloseButtonShowingDelay; },
                                    "the close button delay");
    Ref<Button> close = closeButton;
    // Setting a new timer drops the one before. With a delay of 3 s and a second opening after 2
    // s, the button appears 3 s after the second opening, not 1 s after it. A negative delay
    // counts as 0.
    closeButtonDelay_.Set(
        Rx::Timer(delay > 0 ? delay : 0).Subscribe([close](const Unit&) { SwitchOwner(close, true); }).AddTo(this));

    Notices::SetOpen(true);
}

// The open flag is cleared as soon as closing has been started; with a show/hide controller the
// hide, and onClosed after it, can still be under way then.
void NoticePanelScript::ClosePanel(std::function<void()> onClosed) {
    CommonPanelScript::ClosePanel(std::move(onClosed));
    Notices::SetOpen(false);
}

void NoticePanelScript::OnClose() {
    // No continuation is passed on: closeCallback runs straight after this call and does not wait
    // for the hide to end.
    ClosePanel(nullptr);
    if (closeCallback) {
        // Run from a copy, since opening again assigns closeCallback, which would replace the
        // function while it is running.
        const std::function<void()> run = closeCallback;  // the continuation may open the panel again
        run();
    }
}

void NoticePanelScript::CallbackNextFrame() {
    // Copies the continuation now, so a notice opened before the next frame does not change which
    // one runs. An empty one schedules nothing.
    const std::function<void()> run = callback;
    if (!run) return;
    Rx::NextFrame().Subscribe([run](const Unit&) { run(); }).AddTo(this);
}

void NoticePanelScript::OnStaminaAd() {
    Ref<NoticePanelScript> self(this);
    Adverts::Get().ShowRV(
        [self] {
            NoticePanelScript* panel = self.Get();
            if (!panel) return;
            // Read when the reward arrives, not when the button is pressed.
            const std::int32_t reward = FromConfig([](const GameConfig& c) { return c.AdStaminaRewardCount; },
                                                   "the stamina reward");
            StatsManager::ChangeIntStatsValue(StatsType::Stamina, reward, "");
            // Comes a frame after the stamina was added, so the continuation already finds the new
            // amount.
            panel->CallbackNextFrame();
        },
        nullptr, "tili");
}

// With a maximum of 5 and the counter at 4, the advert raises it to 5 and the event is sent; the
// next press returns before any advert is asked for.
void NoticePanelScript::OfferCounter(StatsType counter, StatsType maximum, const char* param) {
    if (StatsThreshold::Reached(counter, maximum)) return;
    Ref<NoticePanelScript> self(this);
    // A copy of its own, because the reward function runs after this call has returned.
    const std::string name = param;
    Adverts::Get().ShowRV(
        [self, counter, maximum, name] {
            NoticePanelScript* panel = self.Get();
            if (!panel) return;
            StatsManager::ChangeIntStatsValue(counter, 1, "");
            panel->CallbackNextFrame();
            // Checked again after the increase, so the event marks the advert that reached the
            // maximum and not each one before it. The continuation scheduled above runs after
            // this, on the next frame.
            if (StatsThreshold::Reached(counter, maximum))
                Analytics::Get().SendEvent(Analytics::kEventKind, "kq_reward_ad", {{name, ""}});
        },
        nullptr, "");
}

void NoticePanelScript::OnInfinityStamina() {
    OfferCounter(StatsType::InfinityStamina, StatsType::InfinityStaminaMax, "wuxiantili");
}

void NoticePanelScript::OnUnlockAllLevel() {
    OfferCounter(StatsType::UnlockAllLevel, StatsType::UnlockAllLevelMax, "quanjiesuo");
}

void NoticePanelScript::OnGift() {
    Ref<NoticePanelScript> self(this);
    Adverts::Get().ShowRV(
        [self] {
            NoticePanelScript* panel = self.Get();
            if (!panel) return;
            StatsManager::ChangeIntStatsValue(StatsType::Stamina, kGiftStamina, "");
            StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 1);
            // Closes directly and not through OnClose, so neither closeCallback nor the reward
            // continuation runs for the gift.
            panel->ClosePanel(nullptr);
        },
        [] {}, "chaozhilibao");
}

// Grants nothing itself: the unlocking is left to the continuation that came with the opening
// message.
void NoticePanelScript::OnUnlockLevel() {
    Ref<NoticePanelScript> self(this);
    Adverts::Get().ShowRV(
        [self] {
            if (NoticePanelScript* panel = self.Get()) panel->CallbackNextFrame();
        },
        nullptr, "jiesuo");
}

void NoticePanelScript::OnTip() {
    Ref<NoticePanelScript> self(this);
    Adverts::Get().ShowRV(
        [self] {
            NoticePanelScript* panel = self.Get();
            if (!panel) return;
            // Brings the objects to the state preparePanel would choose for an unlocked hint, so
            // the notice looks the same when it is opened again. The answer button is left as it
            // is.
            SwitchOwner(panel->tipText, true);
            SwitchOwner(panel->tipButton, false);
            PanelLevelFlags::Get().MarkTipUnlock();
        },
        nullptr, "tishi");
}

void NoticePanelScript::OnAnswer() {
    // The answer button is already shown while the hint is locked; a press then does nothing. Once
    // OnTip has set the flag, the same button works without reopening the notice.
    if (!PanelLevelFlags::Get().TipUnlocked()) return;
    Ref<NoticePanelScript> self(this);
    Adverts::Get().ShowRV(
        [self] {
            NoticePanelScript* panel = self.Get();
            if (!panel) return;
            SwitchOwner(panel->answerText, true);
            SwitchOwner(panel->answerButton, false);
            // Matches what preparePanel shows for an unlocked answer: the answer text alone, with
            // the hint's text and button off.
            SwitchOwner(panel->tipButton, false);
            SwitchOwner(panel->tipText, false);
            PanelLevelFlags::Get().MarkAnswerUnlock();
        },
        nullptr, "tishi");
}

}  // namespace tx
