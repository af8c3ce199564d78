#pragma once
// What the common panels ask of subsystems that are wired in later: the rewarded advertisement,
// the analytics event and the current level's hint and answer flags. Each hook has a default
// that works without the other subsystem; the owner installs its own when it starts.
//
// Defaults:
//   showRV         grants at once: the reward, then the close continuation (what the game's
//                  advertising bridge does for every rewarded offer);
//   sendEvent      does nothing (no analytics host);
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

    // The analytics event kind every event of the game is sent with.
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
