/*
 * Covers the way from a save file to a level scene: which levels are unlocked at start, then how
 * EnterLevel deals with stamina, locks, notices and the transition. Each test builds a LevelStage,
 * which records prefetches, notices, sounds, events and scenes for the assertions. EnterLevel does
 * its bookkeeping at once, while the scene change follows as the stage is stepped. A refused entry
 * goes on through the recorded notice: callback2 checks the condition again and, once it holds,
 * adds a second record with close set, whose callback performs the entry.
 */
#include <gtest/gtest.h>

#include "level/core/LevelTestStage.h"

namespace tx::test {
namespace {

TEST(LevelStartUp, FreshSaveUnlocksOnlyTheFirstLevelAndPrefetchesItsPicture) {
    LevelStage stage;
    EXPECT_TRUE(stage.Level(1)->Unlocked());
    EXPECT_FALSE(stage.Level(2)->Unlocked());
    EXPECT_FALSE(stage.Level(3)->Unlocked());
    // A locked level is simply one without the unlock bit, so an untouched record is plain zero.
    EXPECT_EQ(stage.Level(2)->StateBits(), 0);
    EXPECT_EQ(stage.Level(1)->Index(), 1);
    EXPECT_EQ(stage.Level(3)->Index(), 3);
    ASSERT_EQ(stage.prefetches.size(), 1u);
    EXPECT_EQ(stage.prefetches[0], std::vector<std::string>{"Assets/Levels/L1.template"});
}

TEST(LevelStartUp, ACompletedLevelUnlocksItsSuccessorAgainOnTheNextStart) {
    LevelStage stage;
    // Level 2 completed in an earlier run, level 3's unlock lost (an older save).
    SaveHandler::SetSystemData<std::int32_t>("L2", LevelInfo::UNLOCK_MASK | LevelInfo::COMPLETE_MASK, true);
    // The stage built its own manager before the save was changed, so a second one has to read it.
    // dataList counts from zero: dataList[2] is level 3.
    auto again = stage.MakeManager(3);
    EXPECT_TRUE(again->dataList[2]->Unlocked());
    // Exact equality, because the repair gives level 3 the unlock bit alone and must not copy
    // level 2's complete bit.
    EXPECT_EQ(again->dataList[2]->StateBits(), LevelInfo::UNLOCK_MASK);
}

TEST(LevelStartUp, UnlockingAllLevelsUnlocksEveryRecordWithoutABit) {
    LevelStage stage;
    // Two is the full count of unlock-all adverts; a value of 1 does not unlock anything yet.
    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    EXPECT_TRUE(stage.Level(3)->Unlocked());
    // The unlock is worked out from the statistic each time and not written into the record, so
    // the bits stay zero.
    EXPECT_EQ(stage.Level(3)->StateBits(), 0);
}

// One row of the stamina table: the statistics and completion before the entry, and the stamina
// expected after it.
struct EnterCase {
    const char* name;
    int stamina;
    int infinity;
    bool completed;
    int staminaAfter;
};

TEST(LevelEnter, StaminaIsChargedOnlyForAnUncompletedLevelWithoutInfiniteStamina) {
    // Entering costs 1, so 3 becomes 2. The last row starts with exactly 1 and ends at 0, which
    // means the comparison must accept equality. The infinite row starts with 0, so it would be
    // refused if stamina were looked at first.
    const EnterCase cases[] = {
        {"charged", 3, 0, false, 2},
        {"completed level is free", 3, 0, true, 3},
        {"infinite stamina is free", 0, 2, false, 0},
        {"exactly the cost", 1, 0, false, 0},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelStage stage;
        LevelStage::SetStat(StatsType::Stamina, c.stamina);
        LevelStage::SetStat(StatsType::InfinityStamina, c.infinity);
        if (c.completed) stage.Level(1)->Complete();
        LevelManager::EnterLevel(stage.Level(1));
        // One frame is enough here because the transition is not held back.
        stage.Step();
        EXPECT_EQ(LevelStage::Stat(StatsType::Stamina), c.staminaAfter);
        EXPECT_TRUE(stage.notices.empty());
        EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
        EXPECT_EQ(stage.scenes, std::vector<std::string>{"<level scene>"});
    }
}

TEST(LevelEnter, EnteringMarksPlaysSavesAndGoesThroughTheTransition) {
    LevelStage stage;
    // Holding the transition parks its continuation in pendingTransition, which separates what
    // EnterLevel does at once from what waits for the covered screen.
    stage.holdTransition = true;
    LevelManager::EnterLevel(stage.Level(1));
    // No frame has been stepped yet, so the state, sound, played mark, saved level name, event and
    // prefetch all have to be done inside the EnterLevel call.
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::EnteringScene);
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 0);
    EXPECT_EQ(stage.Sounds(10009), 1);
    EXPECT_TRUE(stage.Level(1)->Played());
    EXPECT_EQ(LevelManager::LastEnterLevel(), "L1");
    EXPECT_EQ(SaveHandler::GetSystemData<std::string>("LastLevel", ""), "L1");
    EXPECT_EQ(stage.events, std::vector<std::string>{"kq_level_enter:enter_lv1"});
    // The following level's picture is fetched ahead.
    EXPECT_EQ(stage.prefetches.back(), std::vector<std::string>{"Assets/Levels/L2.template"});
    stage.Step(3);
    EXPECT_TRUE(stage.scenes.empty()) << "the scene changes only once the screen is covered";
    // Runs the parked continuation by hand, as if the screen were now covered; the scene change
    // comes in the frames after it.
    stage.pendingTransition();
    stage.Step(2);
    EXPECT_EQ(stage.scenes, std::vector<std::string>{"<level scene>"});
}

TEST(LevelEnter, ItemAndMiniGameLevelsGoToTheirOwnScenes) {
    LevelStage stage;
    stage.Level(2)->isItemLevel = true;
    stage.Level(3)->targetSceneName = "GuessGame";
    // Levels 2 and 3 are locked in a fresh save and would open a notice instead of a scene.
    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    LevelManager::EnterLevel(stage.Level(2));
    stage.Step(2);
    LevelManager::EnterLevel(stage.Level(3));
    stage.Step(2);
    // The item flag selects a fixed scene, while a target scene name is used as it is.
    EXPECT_EQ(stage.scenes, (std::vector<std::string>{"LevelScene2", "GuessGame"}));
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::EnteringScene);
}

TEST(LevelEnter, ThePreviousLevelIsReleasedOnceTheNextSceneIsEntered) {
    LevelStage stage;
    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    stage.EnterAndStart(stage.Level(1));
    const std::string key = stage.Level(1)->MainTemplate.key;
    // Starting level 1 must leave its picture held, since it is in use until another scene takes
    // over.
    EXPECT_EQ(stage.assets->releases[key], 0);
    LevelManager::EnterLevel(stage.Level(2));
    stage.Step(2);
    // Asks for at least one release, not an exact number.
    EXPECT_GE(stage.assets->releases[key], 1);
    // Replaying the same level does not release it.
    const int releases2 = stage.assets->releases[stage.Level(2)->MainTemplate.key];
    LevelManager::ReplayLevel();
    stage.Step(2);
    // Compared with the count taken just before the replay, so that only releases caused by the
    // replay would show.
    EXPECT_EQ(stage.assets->releases[stage.Level(2)->MainTemplate.key], releases2);
    EXPECT_TRUE(stage.Level(2)->StateBits() & LevelInfo::CONTINUE_MASK);
}

TEST(LevelEnter, ShortOfStaminaOpensNoticeZeroAndChangesNothingElse) {
    LevelStage stage;
    // The stage starts with 3 stamina, so the shortage has to be set up.
    LevelStage::SetStat(StatsType::Stamina, 0);
    LevelManager::EnterLevel(stage.Level(1));
    stage.Step(2);
    ASSERT_EQ(stage.notices.size(), 1u);
    EXPECT_EQ(stage.notices[0].kind, NoticePanelScript::kStamina);
    EXPECT_FALSE(stage.notices[0].close);
    // A refusal happens before any entry bookkeeping: there is no current level, no transition, no
    // sound and no played mark.
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    EXPECT_EQ(stage.transitions, 0);
    EXPECT_EQ(stage.Sounds(10009), 0);
    EXPECT_FALSE(stage.Level(1)->Played());

    // The continuation with stamina still short leaves the notice open.
    stage.notices[0].callback2();
    EXPECT_EQ(stage.notices.size(), 1u);

    // With stamina earned it closes the notice; its close continuation enters and charges.
    LevelStage::SetStat(StatsType::Stamina, 5);
    // The same callback can be run again: it reads the stamina anew each time and does not
    // remember the earlier shortage.
    stage.notices[0].callback2();
    ASSERT_EQ(stage.notices.size(), 2u);
    EXPECT_TRUE(stage.notices[1].close);
    // Asking for the close is not yet an entry; that waits for the callback of the closing record.
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    stage.notices[1].callback();
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
    // The charge is taken once, at the real entry: 5 - 1 = 4.
    EXPECT_EQ(LevelStage::Stat(StatsType::Stamina), 4);
}

TEST(LevelEnter, InfiniteStaminaEarnedOnTheNoticeLetsTheLevelInFree) {
    LevelStage stage;
    LevelStage::SetStat(StatsType::Stamina, 0);
    LevelManager::EnterLevel(stage.Level(1));
    // Changed while the notice is open, so callback2 must look at infinite stamina as well as at
    // the stamina count, which is still 0.
    LevelStage::SetStat(StatsType::InfinityStamina, 2);
    stage.notices[0].callback2();
    ASSERT_EQ(stage.notices.size(), 2u);
    stage.notices[1].callback();
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
    EXPECT_EQ(LevelStage::Stat(StatsType::Stamina), 0);
}

TEST(LevelEnter, LockedLevelOpensNoticeFiveAndTheSingleUnlockEntersIt) {
    LevelStage stage;
    LevelManager::EnterLevel(stage.Level(2));
    ASSERT_EQ(stage.notices.size(), 1u);
    EXPECT_EQ(stage.notices[0].kind, NoticePanelScript::kLockedLevel);
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    // The lock turns the entry away before stamina is charged.
    EXPECT_EQ(LevelStage::Stat(StatsType::Stamina), 3);

    // The unlock-all statistic is still 0 here, and that makes this callback count as the unlock
    // of a single level.
    stage.notices[0].callback2();  // the one-level unlock advert was watched
    ASSERT_EQ(stage.notices.size(), 2u);
    EXPECT_TRUE(stage.notices[1].close);
    stage.notices[1].callback();
    EXPECT_TRUE(stage.Level(2)->Unlocked());
    EXPECT_FALSE(stage.Level(3)->Unlocked());
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(2));
}

TEST(LevelEnter, UnlockAllAdvertsKeepTheNoticeOpenUntilTheLastOne) {
    LevelStage stage;
    int refreshes = 0;
    // Watches level 3 although level 2 is the one tapped, to prove that the refresh reaches other
    // records too.
    auto watch = stage.Level(3)->OnStateChange().Subscribe([&](const Unit&) { ++refreshes; });
    LevelManager::EnterLevel(stage.Level(2));
    // With 1 of 2 the callback must neither close the notice nor fall back to unlocking the single
    // level.
    LevelStage::SetStat(StatsType::UnlockAllLevel, 1);  // one of two adverts
    stage.notices[0].callback2();
    EXPECT_EQ(stage.notices.size(), 1u) << "still short of the maximum: the notice stays";
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);

    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    stage.notices[0].callback2();
    ASSERT_EQ(stage.notices.size(), 2u);
    EXPECT_TRUE(stage.notices[1].close);
    stage.notices[1].callback();
    EXPECT_EQ(refreshes, 1) << "every level is refreshed";
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(2));
    // The handler holds a reference to the local counter, which is destroyed before the stage, so
    // the subscription ends first.
    watch.Dispose();
}

}  // namespace
}  // namespace tx::test
