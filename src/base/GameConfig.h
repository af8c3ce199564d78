#pragma once
// The game's configuration: a data asset delivered with the remote content
// (Assets/Config/GameConfig.asset) and read by the level, stamina, tutorial and panel code.
//
// The configuration in use is Current(): whoever loads it sets it (SetCurrent). Until the start
// sequence does that itself, a GameConfig loaded by the scene manager as a persistent data asset
// makes itself current when it arrives (if none is current) and steps down when it is released.
// Current() is a weak handle: it reads null once the asset is gone, and every engine starts
// with none.
//
// Values that no code reads yet are kept so that the delivered file stays complete.
#include <cstdint>
#include <string>

#include "platform/content/TypeInfo.h"
#include "platform/scene/DataAsset.h"

namespace tx {

class GameConfig : public DataAsset {
public:
    GameConfig() : DataAsset("GameConfig") {}

    std::string GameChannel;
    bool EnableErrorInterstitial = false;
    bool NeedRealNameVerify = false;
    // Wrong taps between two interstitial advertisements.
    std::int32_t InterstitalErrorCount = 5;
    // Stamina charged on entering a level that is not completed yet; also the stamina level
    // below which the finish panel offers the gift.
    std::int32_t LevelStaminaCost = 1;
    // Stamina granted by the notice panel's stamina advertisement.
    std::int32_t AdStaminaRewardCount = 5;
    std::int32_t CollectionStaminaCost = 1;
    // Seconds before the notice panel shows its close button.
    float StaminaPanelCloseButtonShowingDelay = 2.0f;
    bool UnlockAllLevel = false;
    bool SkipTutorial = false;
    bool ShowSkipLevelButton = false;
    std::string Announcement;
    float AnouncementVersion = 0;
    std::string latestVersionString;

    static void Reflect(TypeInfo<GameConfig>& t);

    // The configuration in use, or null before one is set (and after it is gone).
    static GameConfig* Current();
    // Makes `config` the one in use (null: none). Main loop only.
    static void SetCurrent(GameConfig* config);

    void OnLoadToMemory() override;
    void OnReleaseFromMemory() override;
};

}  // namespace tx
