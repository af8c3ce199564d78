/*
 * Forwards the level code's requests to the game's scenes, panels, adverts, sounds and analytics.
 * Each static request first looks for a replacement hook on the engine's LevelServices instance
 * and, if one is set, hands it the whole call; otherwise it goes to the default manager. Where a
 * default panel or sound manager is absent, the request completes or does nothing, so callers need
 * not check for it.
 */
#include "level/LevelServices.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/assets/AssetSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/SceneInfoManager.h"
#include "services/AdvertismentManager.h"
#include "services/GameAnalysisManager.h"
#include "sound/FailureFeedback.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "platform/audio/AudioSource.h"
#include "stats/StatsManager.h"
#include "panels/CustomLoadingPanelScript.h"

namespace tx {

LevelServices& LevelServices::Get() { return Engine::Current().Service<LevelServices>(); }

// Returns without waiting for the download. With the default path, nothing is fetched before the
// asset system is initialized.
void LevelServices::Prefetch(const std::vector<std::string>& keys) {
    if (auto& hook = Get().prefetch) return hook(keys);
    AssetSystem& assets = AssetSystem::Get();
    if (!assets.IsInitialized()) return;
    std::vector<std::string> known;
    // Unknown keys are dropped one by one, so a single bad key does not cost the others their
    // download.
    for (const std::string& key : keys) {
        if (assets.Has(key))
            known.push_back(key);
        else
            Log::Warning("Level content prefetch: the catalogue has no asset \"" + key + "\"");
    }
    if (known.empty()) return;
    // Both handlers hold the shared pointer, which keeps the operation alive after this function
    // returns and lets the error handler read its message.
    auto operation = std::make_shared<DownloadOperation>(assets.DownloadDependencies(known));
    operation->Completed().Subscribe([operation](const Unit&) {},
                                     [operation](std::exception_ptr) {
                                         Log::Warning("Level content prefetch failed: " + operation->Error());
                                     });
}

void LevelServices::EnterScene(const std::string& name) {
    if (auto& hook = Get().enterScene) return hook(name);
    SceneInfoManager::EnterScene(name);
}

void LevelServices::EnterLevelScene() {
    if (auto& hook = Get().enterLevelScene) return hook();
    SceneInfoManager* scenes = SceneInfoManager::Instance();
    // Without a level scene the current scene stays as it is; the error log is the only sign of
    // it.
    if (!scenes || !scenes->LevelScene) {
        Log::Error("Entering a level: the scene manager has no level scene");
        return;
    }
    SceneInfoManager::EnterScene(scenes->LevelScene.Get());
}

void LevelServices::ShowTransition(Color color, double seconds, Callback done) {
    if (auto& hook = Get().showTransition) return hook(color, seconds, std::move(done));
    // With no panel, done is called at once, so a caller waiting for the transition is not left
    // hanging.
    if (CustomLoadingPanelScript* panel = CustomLoadingPanelScript::Instance())
        panel->ShowTransitionType1(color, seconds, std::move(done));
    else if (done)
        done();
}

namespace {
// A task that finishes as soon as it is run, giving HideTransition something to await when there
// is no panel.
Task<void> Nothing() { co_return; }
}  // namespace

Task<void> LevelServices::HideTransition() {
    if (auto& hook = Get().hideTransition) return hook();
    if (CustomLoadingPanelScript* panel = CustomLoadingPanelScript::Instance()) return panel->Hide();
    return Nothing();
}

void LevelServices::ShowBanner(const std::string& place) {
    if (auto& hook = Get().showBanner) return hook(place);
    AdvertismentManager::ShowBanner(place);
}

void LevelServices::ShowRV(Callback onReward, Callback onClose, const std::string& place) {
    if (auto& hook = Get().showRV) return hook(std::move(onReward), std::move(onClose), place);
    AdvertismentManager::ShowRV(onReward, onClose, place);
}

void LevelServices::PlayEffectSound(std::int64_t id) {
    if (auto& hook = Get().playEffectSound) return hook(id);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffectSound(id, false);
}

void LevelServices::PlayClip(AudioClip* clip) {
    // Checked before the hook, so a replacement never receives a null clip.
    if (!clip) return;
    if (auto& hook = Get().playClip) return hook(clip);
    if (SoundPlayer* player = SoundManager::Player()) player->PlayEffectSound(clip, false);
}

void LevelServices::FailureVibration() {
    if (auto& hook = Get().failureVibration) return hook();
    FailureFeedback::Vibrate();
}

void LevelServices::SendEvent(std::int32_t kind, const std::string& name, const EventParams& params) {
    if (auto& hook = Get().sendEvent) return hook(kind, name, params);
    // The analytics side takes its own parameter type, so the string pairs are copied over key by
    // key.
    AnalyticsParams values;
    for (const auto& [key, value] : params) values[key] = value;
    GameAnalysisManager::SendEvent(kind, name, values);
}

std::int64_t LevelServices::Now() {
    if (auto& hook = Get().now) return hook();
    // Floor drops the fraction of a second: 12.7 becomes 12.
    return static_cast<std::int64_t>(std::floor(StatsManager::Now().ToUnixSeconds()));
}

}  // namespace tx
