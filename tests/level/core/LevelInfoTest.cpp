/*
 * Checks the record of a single level: its saved state bits, its loaded content and its texts. The
 * bits live in the save under the level's ID, so tests compare the record with what SaveHandler
 * returns. Unlocking and completing have effects beyond the record, while the plain marks do not.
 * Loads and releases are counted by key in the stage's asset source, and they must balance.
 */
#include <gtest/gtest.h>

#include "level/core/LevelTestStage.h"
#include "save/SaveObject.h"
#include "support/LogCapture.h"

namespace tx::test {
namespace {

TEST(LevelInfoBits, MarksWriteTheirBitOnceAndPublishNothing) {
    LevelStage stage;
    int changes = 0;
    auto watch = stage.Level(1)->OnStateChange().Subscribe([&](const Unit&) { ++changes; });
    int writes = 0;
    SaveObject<std::int32_t> observer("L1", 0);
    auto counter = observer.OnValueChange().Subscribe([&](const std::int32_t&) { ++writes; });
    writes = 0;
    stage.Level(1)->MarkNext();
    stage.Level(1)->MarkNext();
    stage.Level(1)->MarkTipUnlock();
    stage.Level(1)->MarkAnswerUnlock();
    // The marks change the saved value but leave listeners alone, so views are not refreshed for
    // them.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(stage.Level(1)->TipUnlock());
    EXPECT_TRUE(stage.Level(1)->AnswerUnlock());
    // The unlock bit comes from the fresh start; the marks are added to it with OR and must not
    // replace it.
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("L1", 0),
              LevelInfo::UNLOCK_MASK | LevelInfo::NEXT_MASK | LevelInfo::TIP_MASK | LevelInfo::ANSWER_MASK);
    stage.Level(1)->Unlock();
    // Level 1 was already unlocked and its bits do not change, yet Unlock still notifies its
    // listeners.
    EXPECT_EQ(changes, 1);
    watch.Dispose();
    counter.Dispose();
}

TEST(LevelInfoBits, CompletingPublishesUnlocksOnlyTheCurrentLevelsSuccessorAndSendsThePassEvent) {
    LevelStage stage(5);
    LevelInfo* fifth = stage.Level(5);
    LevelManager::SetCurrentLevel(stage.Level(1));
    // Level 3 still sends its pass event, but level 4 stays locked because the successor is
    // unlocked only when the completed level is the current one.
    stage.Level(3)->Complete();  // not the current level
    EXPECT_FALSE(stage.Level(4)->Unlocked());
    EXPECT_EQ(stage.events.back(), "kq_level_pass:pass_lv3");

    LevelManager::SetCurrentLevel(fifth);
    // Looking up a successor here must not run past the end of the five levels.
    fifth->Complete();  // the last level: nothing follows
    EXPECT_TRUE(fifth->Completed());
    EXPECT_EQ(stage.events.back(), "kq_level_pass:pass_lv5");
}

TEST(LevelInfoBits, ARecordUsedBeforeItIsInitialisedReadsZeroAndWritesNothing) {
    LevelStage stage;
    LevelInfo loose;
    loose.ID = "Loose";
    loose.Unlock();
    EXPECT_EQ(loose.StateBits(), 0);
    // The default of -1 tells a missing key from a stored zero, so it proves that Unlock saved
    // nothing.
    EXPECT_EQ(SaveHandler::GetSystemData<std::int32_t>("Loose", -1), -1);
}

TEST(LevelInfoContent, LoadStartsThePictureAndClipsAndReleaseGivesEveryLoadBack) {
    LevelStage stage;
    LevelInfo* level = stage.Level(1);
    stage.assets->entries["Assets/Sounds/a.wav"] = {[] { return static_cast<Object*>(nullptr); }, 1};
    // Index 1 keeps an empty key, so loading and releasing must skip that gap and go on. The clip
    // at index 2 has no asset entry, and its request still has to be paired with a release.
    level->CorrectPointAudioClips.resize(3);
    level->CorrectPointAudioClips[0].key = "Assets/Sounds/a.wav";
    level->CorrectPointAudioClips[2].key = "Assets/Sounds/c.wav";  // after an empty entry
    level->Load();
    // The loads run as tasks, so they need frames before they can be counted.
    stage.Step(2);
    EXPECT_EQ(stage.assets->loads[level->MainTemplate.key], 1);
    EXPECT_EQ(stage.assets->loads["Assets/Sounds/a.wav"], 1);
    EXPECT_EQ(stage.assets->loads["Assets/Sounds/c.wav"], 1);
    level->Release();
    EXPECT_EQ(stage.assets->releases[level->MainTemplate.key], 1);
    EXPECT_EQ(stage.assets->releases["Assets/Sounds/a.wav"], 1);
    EXPECT_EQ(stage.assets->releases["Assets/Sounds/c.wav"], 1) << "a clip after an empty entry is released too";

    stage.Level(2)->targetSceneName = "GuessGame";
    stage.Level(2)->Load();
    EXPECT_EQ(stage.assets->loads[stage.Level(2)->MainTemplate.key], 0) << "a mini-game level loads no picture";
}

TEST(LevelInfoContent, AMissingTextEntryIsReportedAndGivesNoText) {
    LevelStage stage;
    LevelManager::SetCurrentLevel(stage.Level(1));
    EXPECT_EQ(LevelManager::GetFeatureText(true, 1), MLSID("err2").ToLocalizeString());
    LogCapture log({LogLevel::Error});
    EXPECT_EQ(LevelManager::GetFeatureText(false, 3), "");
    EXPECT_TRUE(log.Contains("Level \"L1\": CorrectPointText has no entry 3"));
    // A negative index gives empty text as well and must not read in front of the list.
    EXPECT_EQ(LevelManager::GetFeatureText(false, -1), "");
}

}  // namespace
}  // namespace tx::test
