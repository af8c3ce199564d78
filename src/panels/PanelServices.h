#pragma once
// What the common panels ask of other subsystems: the rewarded advertisement, the analytics
// event and the current level's hint and answer flags, each through a hook that can be
// replaced (the level code installs the flags; tests install recorders).
//
// Defaults:
//   showRV         AdvertismentManager::ShowRV (the reward, then the close continuation, at once);
//   sendEvent      GameAnalysisManager::SendEvent (nothing without an analytics host);
//   tipUnlocked / answerUnlocked   false (no current level: neither is unlocked);
//   markTipUnlock / markAnswerUnlock   do nothing.
// Hooks left empty by an installer behave like these defaults.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tx {

class Engine;

struct PanelServices {
    using Callback = std::function<void()>;
    using EventParams = std::map<std::string, std::string>;

    explicit PanelServices(Engine&);

    // Rewarded advertisement: onReward when watched to the end, then onClose (either may be empty).
    std::function<void(Callback onReward, Callback onClose, const std::string& placement)> showRV;
    std::function<void(std::int32_t kind, const std::string& eventName, const EventParams& params)> sendEvent;
    std::function<bool()> tipUnlocked;
    std::function<bool()> answerUnlocked;
    Callback markTipUnlock;
    Callback markAnswerUnlock;

    // The analytics event kind every event of the game is sent with (GameAnalysisManager::KEY_DOUYIN).
    static constexpr std::int32_t kEventKind = 1;

    // The hooks of the running engine.
    static PanelServices& Get();

    // Calls through the hooks, falling back to the defaults when one is empty.
    static void ShowRV(Callback onReward, Callback onClose, const std::string& placement);
    static void SendEvent(std::int32_t kind, const std::string& eventName, const EventParams& params);
    static bool TipUnlocked();
    static bool AnswerUnlocked();
    static void MarkTipUnlock();
    static void MarkAnswerUnlock();
};

}  // namespace tx
