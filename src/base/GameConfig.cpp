/*
 * Keeps one weak handle to the configuration in use as a service of the running engine. The
 * asset's load and release hooks and outside callers both go through Current() and SetCurrent(),
 * so the first configuration set stays until it is replaced, cleared or gone.
 */
#include "base/GameConfig.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {

namespace {

// Per engine, so that every game (and every test) starts without a configuration.
struct CurrentGameConfig {
    explicit CurrentGameConfig(Engine&) {}
    Ref<GameConfig> config;
};

// Null when no engine is running; Current() then returns null and SetCurrent() does nothing.
CurrentGameConfig* Holder() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<CurrentGameConfig>() : nullptr;
}

}  // namespace

// The quoted names are the keys in the delivered file, odd spellings included; changing one here
// breaks its link to the stored value.
void GameConfig::Reflect(TypeInfo<GameConfig>& t) {
    t.Field("GameChannel", &GameConfig::GameChannel);
    t.Field("EnableErrorInterstitial", &GameConfig::EnableErrorInterstitial);
    t.Field("NeedRealNameVerify", &GameConfig::NeedRealNameVerify);
    t.Field("InterstitalErrorCount", &GameConfig::InterstitalErrorCount);
    t.Field("LevelStaminaCost", &GameConfig::LevelStaminaCost);
    t.Field("AdStaminaRewardCount", &GameConfig::AdStaminaRewardCount);
    t.Field("CollectionStaminaCost", &GameConfig::CollectionStaminaCost);
    t.Field("StaminaPanelCloseButtonShowingDelay", &GameConfig::StaminaPanelCloseButtonShowingDelay);
    t.Field("UnlockAllLevel", &GameConfig::UnlockAllLevel);
    t.Field("SkipTutorial", &GameConfig::SkipTutorial);
    t.Field("ShowSkipLevelButton", &GameConfig::ShowSkipLevelButton);
    t.Field("Announcement", &GameConfig::Announcement);
    t.Field("AnouncementVersion", &GameConfig::AnouncementVersion);
    t.Field("latestVersionString", &GameConfig::latestVersionString);
}

GameConfig* GameConfig::Current() {
    CurrentGameConfig* holder = Holder();
    return holder ? holder->config.Get() : nullptr;
}

void GameConfig::SetCurrent(GameConfig* config) {
    if (CurrentGameConfig* holder = Holder()) holder->config = config;
}

void GameConfig::OnLoadToMemory() {
    if (Current()) return;  // the start sequence's choice stands
    SetCurrent(this);
    Log::Info("GameConfig: \"" + Name() + "\" is the game's configuration");
}

void GameConfig::OnReleaseFromMemory() {
    // Only the configuration in use clears the handle: if A is current and B is released, A stays.
    if (Current() == this) SetCurrent(nullptr);
}

}  // namespace tx
