// The statistics table as the game ships it: the manager read from the content folder, the
// remote table through the asset system.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/GameTypes.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "save/SaveHandler.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneTestSupport.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// The tests read the real content folder in the source tree, so a change to the shipped tables can
// make them fail.
const std::filesystem::path kConfig = std::filesystem::path(TANXUN_SOURCE_DIR) / "content/Assets/Config";
constexpr const char* kRemoteKey = "Assets/Config/StatsData_Remote.asset";

// Loads the shipped manager in SetUp but does not start it, so that a test can first choose what
// the asset system serves for the remote table. Start then runs both steps and may be called again
// on the same manager.
class StatsContent : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed device date keeps the results independent of the day on which the test runs.
        Application::SetLocalClock([] { return DateTime(2026, 12, 23, 9, 0, 0, DateTimeKind::Local); });
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        RegisterGameTypes();
        AssetsHandler::SetBackend(assets);
        std::unique_ptr<DataAsset> asset = DataAssetLoader::LoadFile(kConfig / "StatsManager.asset.json");
        // The cast gives null for another type, and asset then still owns the object and frees it.
        // On success both pointers hold the object until release() below, without which it would
        // be deleted twice.
        manager.reset(dynamic_cast<StatsManager*>(asset.get()));
        ASSERT_TRUE(manager) << "the shipped StatsManager asset does not read as one";
        asset.release();
    }
    void TearDown() override {
        // The backend is a static setting, so it is cleared here rather than left for whatever
        // runs next.
        AssetsHandler::SetBackend(nullptr);
        manager.reset();
    }
    void ServeShippedRemote() {
        // Each load reads the file anew and hands over a raw pointer, so the loader's unique_ptr
        // has to let go of it. The asset arrives after 3 frames.
        assets->entries[kRemoteKey] = {
            [] { return DataAssetLoader::LoadFile(kConfig / "StatsData_Remote.asset.json").release(); }, 3};
    }
    // Both start-up steps; the error the remote load ended with, if any.
    std::string Start() {
        // Initialize must complete within Subscribe. An error is not recorded here, but it leaves
        // initDone false and so fails the check below.
        bool initDone = false;
        manager->Initialize().ToObservable().Subscribe([](const Unit&) {}, [](std::exception_ptr) {},
                                                       [&] { initDone = true; });
        EXPECT_TRUE(initDone);
        // Stays empty when the load completes normally, so callers compare with "" for success.
        std::string error;
        bool ended = false;
        manager->LoadRemoteAssets().Subscribe([](const Unit&) {},
                                              [&](std::exception_ptr e) {
                                                  ended = true;
                                                  // An exception_ptr cannot be read directly;
                                                  // rethrowing it is the way to reach its message.
                                                  try {
                                                      std::rethrow_exception(e);
                                                  } catch (const std::exception& x) {
                                                      error = x.what();
                                                  }
                                              },
                                              [&] { ended = true; });
        // 20 frames leave ample room for the 1 or 3 frames the served assets take.
        for (int i = 0; i < 20 && !ended; ++i) engine.Step(1.0 / 60);
        EXPECT_TRUE(ended);
        return error;
    }

    test::TempFolder folder;
    Engine engine;
    std::shared_ptr<test::FakeAssets> assets = std::make_shared<test::FakeAssets>();
    std::unique_ptr<StatsManager> manager;
};

TEST_F(StatsContent, TheShippedTablesHoldWhatTheGameReads) {
    EXPECT_EQ(manager->remoteStatsData.key, kRemoteKey);
    ServeShippedRemote();
    ASSERT_EQ(Start(), "");
    // One load matched by one release: the merged statistics must not depend on the table staying
    // loaded.
    EXPECT_EQ(assets->loads[kRemoteKey], 1);
    EXPECT_EQ(assets->releases[kRemoteKey], 1) << "the remote table is let go once merged";
    EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), 1.0f);
    EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::ES_Vol), 1.0f);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 5);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::MaxStamina), 5);
    EXPECT_EQ(StatsManager::GetStatsRestoreInterval(StatsType::Stamina), 300);
    for (StatsType type : {StatsType::VibrationMute, StatsType::Gift_Shown}) {
        // On a fresh save one switch must turn the value on.
        StatsManager::SwitchBoolStatsValue(type);
        EXPECT_TRUE(StatsManager::GetBoolStatsValue(type)) << StatsTypeName(type);
    }
    // The remote statistics are there, with their own defaults.
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevelMax), 3);
    for (StatsType type : {StatsType::InfinityStamina, StatsType::InfinityStaminaMax, StatsType::UnlockAllLevel,
                           StatsType::UnlockAllLevelMax, StatsType::Gift_Counter}) {
        // Compared with the value before, since the defaults differ: UnlockAllLevelMax, for one,
        // starts at 3.
        const std::int32_t before = StatsManager::GetIntStatsCount(type);
        StatsManager::ChangeIntStatsValue(type, 1);
        EXPECT_EQ(StatsManager::GetIntStatsCount(type), before + 1) << StatsTypeName(type);
    }
    // Stamina restores one unit after its interval, up to the maximum.
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -2);
    // 600 steps of 0.5 s make 300 s, one interval, which takes stamina from 3 to 4.
    for (int i = 0; i < 300 * 2; ++i) engine.Step(0.5);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 4);
    // Another 600 s are two intervals. Without the limit stamina would reach 6, but it stops at
    // the maximum of 5.
    for (int i = 0; i < 300 * 4; ++i) engine.Step(0.5);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 5);
}

TEST_F(StatsContent, ARemoteTableThatDoesNotLoadFailsNamingItsKeyAndAddsNothing) {
    struct Case {
        const char* name;
        std::function<Object*()> make;  // null: the catalogue has no such asset
        const char* expected;
    };
    const Case cases[] = {
        {"missing", nullptr, "no such asset"},
        {"another type", [] { return DataAssetLoader::LoadFile(kConfig / "GameConfig.asset.json").release(); },
         "it is not a StatsData_Remote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case served, so that a null make really means no entry.
        assets->entries.erase(kRemoteKey);
        if (c.make) assets->entries[kRemoteKey] = {c.make, 1};
        const std::string error = Start();
        EXPECT_NE(error.find(kRemoteKey), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A statistic that is not configured reads as 0, while the shipped table gives this one 3,
        // so 0 shows that nothing was merged.
        EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevelMax), 0)
            << "nothing of the remote table is in";
    }
    // Once the table is there, a retry merges it.
    ServeShippedRemote();
    // The same manager is started a third time: the failed loads must not have left it unable to
    // load again.
    EXPECT_EQ(Start(), "");
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevelMax), 3);
}

}  // namespace
}  // namespace tx
