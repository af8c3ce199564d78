#pragma once
// What the level manager asks of the rest of the game, each through a hook that can be
// replaced (tests install recorders). An empty hook falls back to the default:
//   prefetch            the asset system downloads the bundles of these keys into its cache
//                       (keys the catalogue does not know are left out; nothing without one)
//   enterScene          SceneInfoManager::EnterScene(name)
//   enterLevelScene     SceneInfoManager::EnterScene(the manager's LevelScene)
//   showTransition      CustomLoadingPanelScript::ShowTransitionType1 (without one: done at once)
//   hideTransition      CustomLoadingPanelScript::Hide (without one: done at once)
//   showBanner          AdvertismentManager::ShowBanner
//   showRV              AdvertismentManager::ShowRV
//   playEffectSound     the sound manager's effect sound
//   playClip            a loaded clip as an effect sound (the sound player)
//   failureVibration    FailureFeedback::Vibrate (nothing while VibrationMute is on)
//   sendEvent           GameAnalysisManager::SendEvent
//   now                 StatsManager::Now() as Unix seconds
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/rx/Task.h"

namespace tx {

class AudioClip;
class Engine;

struct LevelServices {
    using Callback = std::function<void()>;
    using EventParams = std::map<std::string, std::string>;

    explicit LevelServices(Engine&) {}

    std::function<void(const std::vector<std::string>& keys)> prefetch;
    std::function<void(const std::string& name)> enterScene;
    Callback enterLevelScene;
    std::function<void(Color color, double seconds, Callback done)> showTransition;
    std::function<Task<void>()> hideTransition;
    std::function<void(const std::string& place)> showBanner;
    std::function<void(Callback onReward, Callback onClose, const std::string& place)> showRV;
    std::function<void(std::int64_t id)> playEffectSound;
    std::function<void(AudioClip* clip)> playClip;
    Callback failureVibration;
    std::function<void(std::int32_t kind, const std::string& name, const EventParams& params)> sendEvent;
    std::function<std::int64_t()> now;

    static LevelServices& Get();

    static void Prefetch(const std::vector<std::string>& keys);
    static void EnterScene(const std::string& name);
    static void EnterLevelScene();
    static void ShowTransition(Color color, double seconds, Callback done);
    static Task<void> HideTransition();
    static void ShowBanner(const std::string& place);
    static void ShowRV(Callback onReward, Callback onClose, const std::string& place);
    static void PlayEffectSound(std::int64_t id);
    static void PlayClip(AudioClip* clip);
    static void FailureVibration();
    static void SendEvent(std::int32_t kind, const std::string& name, const EventParams& params);
    static std::int64_t Now();
};

}  // namespace tx
