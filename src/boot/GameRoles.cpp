/*
 * Connects the calls that lower layers make through role interfaces to the managers that do the
 * work. Each small class in the unnamed namespace plays one role and keeps no state of its own: it
 * goes to the manager at the moment of the call, so it has to cope with a scene manager or a
 * current level that is not there. GameRoles owns one Players record, whose construction puts the
 * five players in their seats and whose destruction takes them out again.
 */
#include "boot/GameRoles.h"

#include <memory>
#include <string>
#include <vector>

#include "base/Adverts.h"
#include "base/Analytics.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelScenes.h"
#include "panels/PanelLevelFlags.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/DownloadOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Seat.h"
#include "scenes/SceneInfoManager.h"
#include "selection/SelectionLevels.h"
#include "services/AdvertismentManager.h"
#include "services/GameAnalysisManager.h"

namespace tx {
namespace {

class BridgeAdverts : public Adverts {
public:
    void ShowRV(Callback onReward, Callback onClose, const std::string& placement) override {
        AdvertismentManager::ShowRV(onReward, onClose, placement);
    }
    void ShowBanner(const std::string& placement) override { AdvertismentManager::ShowBanner(placement); }
    void HideBanner(const std::string& placement) override { AdvertismentManager::HideBanner(placement); }
};

class BridgeAnalytics : public Analytics {
public:
    void SendEvent(std::int32_t kind, const std::string& name, const Params& params) override {
        AnalyticsParams values;
        // The pairs are rebuilt in the container that the manager's SendEvent takes.
        for (const auto& [key, value] : params) values.emplace(key, value);
        GameAnalysisManager::SendEvent(kind, name, values);
    }
};

class ManagerScenes : public LevelScenes {
public:
    void EnterScene(const std::string& name) override { SceneInfoManager::EnterScene(name); }

    void EnterLevelScene() override {
        SceneInfoManager* scenes = SceneInfoManager::Instance();
        // Both the manager and its level scene reference can be null; the level is then not
        // entered and only the log tells.
        if (!scenes || !scenes->LevelScene) {
            Log::Error("Entering a level: the scene manager has no level scene");
            return;
        }
        SceneInfoManager::EnterScene(scenes->LevelScene.Get());
    }

    void Prefetch(const std::vector<std::string>& keys) override {
        AssetSystem& assets = AssetSystem::Get();
        // Before the asset system is initialised the request is dropped without a warning, and it
        // is not repeated later.
        if (!assets.IsInitialized()) return;
        std::vector<std::string> known;
        // One unknown key must not cost the others their download: of two keys with one unknown,
        // the unknown one is logged and the other is still fetched.
        for (const std::string& key : keys) {
            if (assets.Has(key))
                known.push_back(key);
            else
                Log::Warning("Level content prefetch: the catalogue has no asset \"" + key + "\"");
        }
        if (known.empty()) return;
        // Nobody waits for this download, so both callbacks hold the operation by shared pointer;
        // without that it would be destroyed when this method returns.
        auto operation = std::make_shared<DownloadOperation>(assets.DownloadDependencies(known));
        operation->Completed().Subscribe(
            [operation](const Unit&) {},
            [operation](std::exception_ptr) { Log::Warning("Level content prefetch failed: " + operation->Error()); });
    }
};

// The flags of the level manager's current level (none: neither is unlocked).
class CurrentLevelFlags : public PanelLevelFlags {
public:
    bool TipUnlocked() override {
        // Looked up on each call rather than kept, because the current level changes during play
        // and can be null.
        LevelInfo* level = LevelManager::CurrentLevel();
        return level && level->TipUnlock();
    }
    bool AnswerUnlocked() override {
        LevelInfo* level = LevelManager::CurrentLevel();
        return level && level->AnswerUnlock();
    }
    void MarkTipUnlock() override {
        if (LevelInfo* level = LevelManager::CurrentLevel()) level->MarkTipUnlock();
    }
    void MarkAnswerUnlock() override {
        if (LevelInfo* level = LevelManager::CurrentLevel()) level->MarkAnswerUnlock();
    }
};

class ManagerLevels : public SelectionLevels {
public:
    std::vector<LevelInfo*> Levels() override {
        std::vector<LevelInfo*> levels;
        // The pointers are borrowed, the level manager's list keeps the ownership. Empty slots are
        // left out, so an index here need not match the index there.
        for (const auto& level : LevelManager::Levels())
            if (level) levels.push_back(level.get());
        return levels;
    }
    std::string LastEnterLevel() override { return LevelManager::LastEnterLevel(); }
    void EnterLevel(LevelInfo* level) override { LevelManager::EnterLevel(level, false); }
    void UnlockAllLevel() override { LevelManager::UnlockAllLevel(); }
};

}  // namespace

struct GameRoles::Players {
    BridgeAdverts adverts;
    BridgeAnalytics analytics;
    ManagerScenes scenes;
    CurrentLevelFlags levelFlags;
    ManagerLevels levels;
    // After the players: they leave their seats before the players go.
    Seating seats[5] = {Seat<Adverts>::Take(adverts), Seat<Analytics>::Take(analytics), Seat<LevelScenes>::Take(scenes),
                        Seat<PanelLevelFlags>::Take(levelFlags), Seat<SelectionLevels>::Take(levels)};
};

GameRoles::GameRoles() : players_(std::make_unique<Players>()) {}
// Defined here because the unique_ptr can only delete Players where that type is complete.
GameRoles::~GameRoles() = default;

}  // namespace tx
