#pragma once
// Left for the level code that still reaches the panels this way until it is converted: the
// finish panel's rewarded advertisement and the level manager's hint flags. The game's screens
// use Adverts, Analytics and PanelLevelFlags instead.
//
//   ShowRV   the `showRV` recorder when one is set (tests), else Adverts::Get().ShowRV;
//   tipUnlocked … markAnswerUnlock   accepted and never read: the application plays
//            PanelLevelFlags with the level manager's current level.
#include <functional>
#include <string>

namespace tx {

class Engine;

struct PanelServices {
    using Callback = std::function<void()>;

    explicit PanelServices(Engine&) {}

    std::function<void(Callback onReward, Callback onClose, const std::string& placement)> showRV;
    std::function<bool()> tipUnlocked;
    std::function<bool()> answerUnlocked;
    Callback markTipUnlock;
    Callback markAnswerUnlock;

    // The per-engine instance.
    static PanelServices& Get();
    static void ShowRV(Callback onReward, Callback onClose, const std::string& placement);
};

}  // namespace tx
