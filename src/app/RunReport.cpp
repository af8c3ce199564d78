/*
 * Logs the state the game ended in and turns it into the process's exit status. It reads the live
 * scene roots, statistics and engine clock, so it has to run while the loaded game still exists.
 */
#include "app/RunReport.h"

#include <string>

#include "app/LoadedGame.h"
#include "boot/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/Transform.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "stats/StatsManager.h"

namespace tx {
namespace {

void LogStamina() {
    const auto next = StatsManager::GetStatsRestoreTime(StatsType::Stamina);
    std::string restore = "full";
    // MaxValue stands for no restore under way, and the text stays "full".
    if (next != DateTime::MaxValue()) {
        // The time left is the interval less the seconds elapsed since the returned time. With an
        // interval of 300 s and 100 s elapsed, 200 s remain, shown as 03:20.
        const double wait = StatsManager::GetStatsRestoreInterval(StatsType::Stamina) -
                            StatsManager::Now().SecondsSince(next);
        restore = TextFormat::Format("next in {0:00}:{1:00}", static_cast<int>(wait) / 60, static_cast<int>(wait) % 60);
    }
    Log::Info(TextFormat::Format("tanxun: stamina {0}/{1} ({2}), first played {3}",
                                 StatsManager::GetIntStatsCount(StatsType::Stamina),
                                 StatsManager::GetIntStatsCount(StatsType::MaxStamina), restore,
                                 StatsManager::FirstEnterDate().ToIso8601().substr(0, 10)));
}

}  // namespace

int RunReport::Write(const LoadedGame& game, bool scriptFailed) {
    Log::Info("tanxun: save file " + SaveHandler::Settings().FilePath().string());
    LogStamina();
    if (SceneInfo* current = SceneInfoManager::CurrentScene()) {
        std::string placed;
        // Lists only the direct children of the four roots, by path.
        for (Transform* root : {SceneReferenceController::GameRoot(), SceneReferenceController::GameUiRoot(),
                                SceneReferenceController::PanelUiRoot(), SceneReferenceController::MaskRoot()})
            for (Transform* child : root->Children()) placed += (placed.empty() ? "" : ", ") + child->Path();
        Log::Info("tanxun: scene " + current->Name() + " on screen: " + placed);
    } else if (const GameManager* boot = game.boot.Get(); boot && boot->IsBootFailing()) {
        // Reached only without a current scene; it leaves before the frame count is logged,
        // whatever the script's result.
        return 1;
    }
    const Engine& engine = *game.engine;
    Log::Info("tanxun: ran " + std::to_string(engine.FrameCount()) + " frames, game time " +
              std::to_string(engine.Time()) + " s");
    return scriptFailed ? 1 : 0;
}

}  // namespace tx
