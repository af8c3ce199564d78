// The game's players of the lower layers' roles: the notice panel's hint flags and the level
// selection reach the level manager through them, and they give their seats back when they go.
#include <gtest/gtest.h>

#include <vector>

#include "base/Adverts.h"
#include "boot/GameRoles.h"
#include "level/LevelManager.h"
#include "level/core/LevelTestStage.h"
#include "panels/PanelLevelFlags.h"
#include "selection/SelectionLevels.h"
#include "support/RoleFakes.h"

namespace tx {
namespace {

// MarkTipUnlock is called first without and then with a current level: the first call must leave
// level 1 untouched, the second must set its flag.
TEST(GameRoles, TheHintFlagsAreThoseOfTheLevelManagersCurrentLevel) {
    test::LevelStage stage;
    GameRoles roles;
    PanelLevelFlags& flags = PanelLevelFlags::Get();
    flags.MarkTipUnlock();  // no current level: nothing to mark
    EXPECT_FALSE(flags.TipUnlocked());
    EXPECT_FALSE(stage.Level(1)->TipUnlock());

    LevelManager::EnterLevel(stage.Level(1));
    // The level is checked as current only after a step of the stage. The ASSERT that follows ends
    // the test if the entry failed, since the later expectations rest on it.
    stage.Step();
    ASSERT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
    flags.MarkTipUnlock();
    EXPECT_TRUE(stage.Level(1)->TipUnlock());
    EXPECT_TRUE(flags.TipUnlocked());
    EXPECT_FALSE(flags.AnswerUnlocked());
    flags.MarkAnswerUnlock();
    EXPECT_TRUE(stage.Level(1)->AnswerUnlock());
    EXPECT_TRUE(flags.AnswerUnlocked());
    EXPECT_FALSE(stage.Level(2)->TipUnlock()) << "only the current level's flags change";
}

TEST(GameRoles, TheSelectionPlaysTheLevelManager) {
    test::LevelStage stage;
    GameRoles roles;
    stage.RecordScenesAgain();
    SelectionLevels& levels = SelectionLevels::Get();
    EXPECT_EQ(levels.Levels(), (std::vector<LevelInfo*>{stage.Level(1), stage.Level(2), stage.Level(3)}));
    EXPECT_EQ(levels.LastEnterLevel(), "");

    levels.EnterLevel(stage.Level(1));
    stage.Step();
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
    EXPECT_EQ(stage.scenes, std::vector<std::string>{"<level scene>"});
    EXPECT_EQ(levels.LastEnterLevel(), "L1");

    int changes = 0;
    // Level 3 is not entered in this test, so a change counted on it comes from UnlockAllLevel.
    // The callback holds a reference to the local counter, and the subscription is ended before
    // that counter goes.
    auto watch = stage.Level(3)->OnStateChange().Subscribe([&](const Unit&) { ++changes; });
    levels.UnlockAllLevel();
    EXPECT_GT(changes, 0) << "every level is refreshed";
    watch.Dispose();
}

TEST(GameRoles, GoingGivesEachSeatBackToItsPreviousPlayer) {
    test::LevelStage stage;
    // The fake exists before GameRoles does, so it is the earlier player to which the advert seat
    // must return.
    test::FakeAdverts fake;
    fake.grant = false;
    {
        GameRoles roles;
        bool rewarded = false;
        Adverts::Get().ShowRV([&] { rewarded = true; }, {}, "tili");
        EXPECT_TRUE(rewarded) << "the bridge grants at once without an advertising host";
        EXPECT_TRUE(fake.requests.empty());
        EXPECT_EQ(SelectionLevels::Get().Levels().size(), 3u);
    }
    // GameRoles ended with the block above. The fake had received no request until then, so a
    // count of 1 shows that this call alone reached it.
    Adverts::Get().ShowRV({}, {}, "tili");
    EXPECT_EQ(fake.requests.size(), 1u);
    EXPECT_TRUE(SelectionLevels::Get().Levels().empty());
    EXPECT_FALSE(PanelLevelFlags::Get().TipUnlocked());
}

}  // namespace
}  // namespace tx
