#pragma once
// The notice panel: offers of stamina, infinite stamina, unlocking all levels or one level,
// the gift, and the current level's hint and answer, most of them paid for by watching a
// rewarded advertisement (Adverts::ShowRV; the analytics go through Analytics).
//
// Opened by a PanelMessageType.NoticePanel message (see CommonPanelScript); the message's
// passingInt picks the notice kind (the entry of typeDataList whose objects are shown), its
// callback2 is the reward continuation (`callback`) and its callback3 the close continuation
// (`closeCallback`); both always belong to the latest opening message. Kind 8 (hint and
// answer) shows passingString in tipText and passingString2 in answerText, by the current
// level's flags (PanelLevelFlags):
//   answer unlocked            answer text only, no buttons
//   hint unlocked, answer not  hint text and the answer button
//   neither                    the hint and answer buttons, no texts
// The close button is held back for GameConfig::StaminaPanelCloseButtonShowingDelay seconds
// after each opening (counted from the latest one); closeButtons work at once.
//
// Buttons (wired when the component is created, for its lifetime):
//   closeButton, closeButtons    close, then closeCallback
//   staminaAdButton              advert "tili": Stamina += AdStaminaRewardCount; next frame callback
//   infinityStaminaButton(2)     while InfinityStamina < InfinityStaminaMax, advert "":
//                                InfinityStamina += 1; next frame callback; at the maximum the
//                                analytics event "kq_reward_ad" {"wuxiantili"}
//   unlockAllLevelButton(2)      the same for UnlockAllLevel / UnlockAllLevelMax, {"quanjiesuo"}
//   giftButton                   advert "chaozhilibao": Stamina += 100, Gift_Counter = 1, close
//   unlockLevelButton            advert "jiesuo": next frame callback
//   tipButton                    advert "tishi": hint text on, hint button off, hint unlocked
//   answerButton                 only once the hint is unlocked, advert "tishi": answer text on,
//                                answer, hint buttons and hint text off, answer unlocked
// A reward that arrives after the panel has gone does nothing.
//
// While a notice is open, Notices::IsOpen() says so (the level timer reads it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "messages/Notices.h"
#include "stats/StatsType.h"
#include "panels/CommonPanelScript.h"

namespace tx {

class NoticePanelScript : public CommonPanelScript {
public:
    // The objects that make up one notice kind.
    struct TypeData {
        std::vector<Ref<GameObject>> targetObjects;
        static void Reflect(TypeInfo<TypeData>& t);
    };

    // Notice kinds the game sends (see Notices).
    static constexpr std::int32_t kStamina = Notices::kStamina;
    static constexpr std::int32_t kInfinityStamina = Notices::kInfinityStamina;
    static constexpr std::int32_t kLockedLevel = Notices::kLockedLevel;
    static constexpr std::int32_t kUnlockAllLevel = Notices::kUnlockAllLevel;
    static constexpr std::int32_t kGift = Notices::kGift;
    static constexpr std::int32_t kHintAndAnswer = Notices::kHintAndAnswer;

    static constexpr std::int32_t kGiftStamina = 100;

    NoticePanelScript();

    std::vector<TypeData> typeDataList;
    Ref<Button> closeButton;
    Ref<Button> staminaAdButton;
    Ref<Button> infinityStaminaButton;
    Ref<Button> unlockAllLevelButton;
    Ref<Button> unlockLevelButton;
    Ref<Button> giftButton;
    Ref<Button> infinityStaminaButton2;
    Ref<Button> unlockAllLevelButton2;
    Ref<Button> tipButton;
    Ref<Button> answerButton;
    std::vector<Ref<Button>> closeButtons;
    Ref<Text> tipText;
    Ref<Text> answerText;
    std::function<void()> callback;       // of the latest opening message (callback2)
    std::function<void()> closeCallback;  // of the latest opening message (callback3)

    static void Reflect(TypeInfo<NoticePanelScript>& t);

    // The messages that open the notice of `kind` (`reward` runs on its reward; the two texts
    // are the hint and answer of kind 8) and close it (`closed` runs once it is hidden): Notices.
    static void Open(std::int32_t kind, std::function<void()> reward = {}, std::string text = {},
                     std::string text2 = {});
    static void Close(std::function<void()> closed);

    void ClosePanel(std::function<void()> callback) override;

protected:
    void Awake() override;
    void preparePanel(const EventMessage& message) override;

private:
    void Wire(const Ref<Button>& button, void (NoticePanelScript::*action)());
    void OnClose();
    void OnStaminaAd();
    void OnInfinityStamina();
    void OnUnlockAllLevel();
    void OnGift();
    void OnUnlockLevel();
    void OnTip();
    void OnAnswer();
    // Runs `callback` (as it is now) on the next frame, while the panel lives.
    void CallbackNextFrame();
    // Adds one to `counter` after an advertisement while it is below `maximum`; at the maximum
    // sends the analytics event with `param`.
    void OfferCounter(StatsType counter, StatsType maximum, const char* param);

    SerialDisposable closeButtonDelay_;
};

}  // namespace tx
