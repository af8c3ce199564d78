// The stamina economy of the shipped game, end to end: the packed content, the real scene
// manager, the statistics with their remote table and restore timers, the notice panel and the
// level selection, all on one save. Cells, offers and notice buttons are tapped on screen by a
// scripted run; the device clock is fixed per run and the game's clock moves only with the
// engine's frames, so stamina restores exactly as the frames say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boot/BootStage.h"
#include "base/GameConfig.h"
#include "boot/GameTypes.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/view/LevelRootScript.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/backend/UiScripting.h"
#include "save/SaveHandler.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "stats/StatsManager.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"
#include "panels/NoticePanelScript.h"

namespace tx {
namespace {

std::int32_t Stat(StatsType type) { return StatsManager::GetIntStatsCount(type); }

// One run of the game: the save in `saveFolder`, the device clock standing at `deviceClock`
// (the game's clock then moves with the engine's real time), the statistics with their remote
// table, the game configuration, the scene manager with its persistent assets.
class EconomyRun : public test::ShippedGameRun {
public:
    EconomyRun(const std::filesystem::path& saveFolder, DateTime deviceClock)
        : ShippedGameRun(saveFolder, Options(deviceClock)) {}
    // Static because it is called while the base class is being constructed, before this object's
    // own part exists.
    static test::ShippedGameOptions Options(DateTime deviceClock) {
        test::ShippedGameOptions options;
        options.deviceClock = deviceClock;
        options.remoteStats = true;
        options.gameConfig = true;
        return options;
    }

    // The selection screen in the scene, once its parts have slid into place.
    static LevelSelectionRootScript* Selection() {
        // Null while the interface root holds no selection screen, which is the condition
        // WaitForSelection polls.
        Transform* root = SceneReferenceController::GameUiRoot()->Find("LevelSelection");
        return root ? root->GetGameObject()->GetComponent<LevelSelectionRootScript>() : nullptr;
    }
    bool EnterSelection() {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        return WaitForSelection();
    }
    // Kept apart from EnterSelection so that a test can also wait for the screen when the game
    // itself returns to it, as after a level's back button.
    bool WaitForSelection() {
        if (!StepUntil([] { return Selection() != nullptr; })) return false;
        Frames(100);  // the entry slide
        return true;
    }
    // Opens the first page kind from the front panel; true once every cell with a level shows
    // (a cell shows when its thumbnail has arrived).
    bool OpenClassic() {
        // Play answers with a failure text, so an empty string means that the script ran through.
        if (!Play("tap-object ClassicButton\n").empty()) return false;
        return StepUntil([] {
            LevelSelectionRootScript* screen = Selection();
            // An empty grid is not ready yet; without this test the loop below would find nothing
            // to object to and report success too early.
            if (!screen || screen->Cells().empty()) return false;
            // Cells without a level are passed over, since on a partly filled page they stay off
            // and would hold the wait until it fails.
            for (const Ref<LevelCellScript>& cell : screen->Cells())
                if (cell && cell->Level() && !cell->GetGameObject()->ActiveInHierarchy()) return false;
            return true;
        });
    }
    bool InLevel() const {
        // Both halves are needed: the state alone does not show that the level's root object is
        // there to be used.
        return LevelManager::CurrentLevelState() == LevelState::QuestionPending && LevelRootScript::Instance();
    }

    // The cell of the open grid that shows `level`, or null.
    static LevelCellScript* CellOf(const LevelInfo* level) {
        LevelSelectionRootScript* screen = Selection();
        if (!screen) return nullptr;
        // Only a visible cell counts, so the result is null for a level on another page of the
        // grid, and a tap cannot go to a cell that is switched off.
        for (const Ref<LevelCellScript>& cell : screen->Cells())
            if (cell && cell->Level() == level && cell->GetGameObject()->ActiveInHierarchy()) return cell.Get();
        return nullptr;
    }
    std::string TapLevel(const LevelInfo* level) {
        LevelCellScript* cell = CellOf(level);
        // The reason comes back as text, like a failure from Play, so a caller's comparison with
        // "" prints it. A null level is named rather than dereferenced.
        if (!cell) return "no cell shows " + (level ? level->ID : std::string("<none>"));
        return TapOn(cell->GetTransform());
    }

    bool WaitForNotice(int kind) {
        // The comma steps 30 more frames and then asks again, so a notice that opens and closes at
        // once, or is replaced by another kind, does not pass.
        return StepUntil([kind] { return NoticeKind() == kind; }) && (Frames(30), NoticeKind() == kind);
    }

    static std::string Label(const char* path) {
        LevelSelectionRootScript* screen = Selection();
        Transform* t = screen ? screen->GetTransform()->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        // An object or Text that is not found and one that is hidden give different marks, so a
        // test expecting "<hidden>" fails when the path is wrong.
        if (!text) return "<no " + std::string(path) + ">";
        return t->GetGameObject()->ActiveInHierarchy() ? text->GetText() : "<hidden>";
    }
    static bool Shown(const char* path) {
        // Unlike Label, this answers false both for a hidden object and for a path that leads
        // nowhere. The tests that expect false therefore check the same path as shown at another
        // time.
        LevelSelectionRootScript* screen = Selection();
        Transform* t = screen ? screen->GetTransform()->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
};

// The countdown label's "mm:ss" in seconds; -1 when it does not read so.
int CountdownSeconds(const std::string& text) {
    int minutes = 0, seconds = 0;
    // "04:59" gives 4 * 60 + 59 = 299. The length test is needed because sscanf alone would also
    // take "4:59" or text after the digits; "<hidden>" is eight characters long and gives -1.
    if (text.size() != 5 || std::sscanf(text.c_str(), "%2d:%2d", &minutes, &seconds) != 2) return -1;
    return minutes * 60 + seconds;
}

// Seconds left until the next restored stamina unit, by the statistics' own clock.
double SecondsToNextUnit() {
    // The interval less the time already waited: with an interval of 300 s and 40 s gone, 260 are
    // left. It has a meaning only while a restore runs, since the restore time is the start of the
    // current wait.
    return StatsManager::GetStatsRestoreInterval(StatsType::Stamina) -
           StatsManager::Now().SecondsSince(StatsManager::GetStatsRestoreTime(StatsType::Stamina));
}

// Nine in the morning leaves room on both sides: a run started a minute later is still on the same
// day, and one started 24 hours later is on the next, which the gift test depends on.
const DateTime kMorning(2026, 12, 23, 9, 0, 0, DateTimeKind::Local);

class EconomyEndToEndTest : public ::testing::Test {
protected:
    // The content is asked for here, before a test body builds its first run. GoogleTest makes a
    // new fixture for each test, so the folder and the save in it are not shared between tests,
    // while two runs inside one test share them and so act as a restart.
    EconomyEndToEndTest() { test::ShippedGameRun::PackedContent(); }
    test::TempFolder folder;
};

// Follows one save through a paid entry, a return, paging and a refused entry to an entry paid by
// an advert. The steps build on each other: the later sums rely on the stamina the earlier ones
// left or set.
TEST_F(EconomyEndToEndTest, EnteringSpendsStaminaAndTheStaminaNoticeLetsThePlayerInWhenShort) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    // Cost and reward are read from the packed configuration, so the sums below hold for other
    // values too, as long as entering costs something.
    const std::int32_t cost = GameConfig::Current()->LevelStaminaCost;
    const std::int32_t reward = GameConfig::Current()->AdStaminaRewardCount;
    ASSERT_GT(cost, 0);
    const std::int32_t full = Stat(StatsType::MaxStamina);
    ASSERT_EQ(Stat(StatsType::Stamina), full) << "a fresh save starts with full stamina";
    LevelInfo* kitchen = LevelManager::FindLevel("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    ASSERT_TRUE(kitchen->Unlocked());

    ASSERT_TRUE(game.EnterSelection());
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), std::to_string(full) + "/" + std::to_string(full));
    EXPECT_EQ(EconomyRun::Label("TopBar/RestoreHolder/Restore"), "<hidden>") << "a full stamina has no countdown";
    ASSERT_TRUE(game.OpenClassic());
    // The tap is written down as a script line while the cell is still on screen. It can then be
    // repeated at the same point during the fade, without looking the cell up again.
    const std::string tapKitchen = EconomyRun::TapLine(EconomyRun::CellOf(kitchen)->GetTransform());
    ASSERT_EQ(game.TapLevel(kitchen), "");
    // The charge is checked before the level has started, so it has to fall at the tap and not at
    // the end of the loading.
    EXPECT_EQ(Stat(StatsType::Stamina), full - cost);
    EXPECT_EQ(LevelManager::LastEnterLevel(), "Kitchen");
    // A second tap while the screen fades to the level is not a second entry.
    game.Frames(20);
    ASSERT_EQ(game.Play(tapKitchen), "");
    EXPECT_EQ(Stat(StatsType::Stamina), full - cost) << "a tap during the transition charged again";
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); })) << "the kitchen did not start";

    // The level's back button returns to the grid of the same kind; leaving costs nothing.
    ASSERT_EQ(game.Play("tap-object BackButton\n"), "");
    ASSERT_TRUE(game.WaitForSelection());
    ASSERT_NE(EconomyRun::CellOf(kitchen), nullptr) << "the grid of the kitchen's kind did not reopen";
    // Paging the reopened grid shows the next page's cards on the screen (its origin was once
    // taken before the screen was laid out, and the page slid off).
    const LevelInfo* attic = LevelManager::FindLevel("Attic");
    ASSERT_NE(attic, nullptr);
    // A finger moving left, from 900 to 200, brings in the next page; the wait lets the page
    // settle before its cells are looked up. The same drag reversed further down goes back.
    ASSERT_EQ(game.Play("drag 900 1000 200 1000 0.3s\nwait 1s\n"), "");
    const LevelCellScript* atticCell = EconomyRun::CellOf(attic);
    ASSERT_NE(atticCell, nullptr) << "the second page does not list the attic";
    const auto corners = atticCell->GetGameObject()->GetComponent<RectTransform>()->GetWorldCorners();
    // CellOf only proves that the card is active, and an active card can still lie outside the
    // screen. Corner 0 is taken as the left edge and corner 2 as the right.
    EXPECT_GE(corners[0].x, 0.0f);
    EXPECT_LE(corners[2].x, static_cast<float>(EconomyRun::kScreenWidth)) << "the attic's card is off the screen";
    ASSERT_EQ(game.Play("drag 200 1000 900 1000 0.3s\nwait 1s\n"), "");
    ASSERT_NE(EconomyRun::CellOf(kitchen), nullptr);
    EXPECT_EQ(Stat(StatsType::Stamina), full - cost);
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), std::to_string(full - cost) + "/" + std::to_string(full));
    // Anything but -1 proves two things at once, that the label is visible and that it reads as
    // minutes and seconds.
    EXPECT_NE(CountdownSeconds(EconomyRun::Label("TopBar/RestoreHolder/Restore")), -1)
        << "no countdown while stamina is short";

    // Too little stamina: the stamina notice, nothing spent, the level not entered.
    StatsManager::SetIntStatsValue(StatsType::Stamina, cost - 1);
    // Taken now rather than assumed, because a level has already been played and left in this run.
    const LevelState before = LevelManager::CurrentLevelState();
    ASSERT_EQ(game.TapLevel(kitchen), "");
    ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kStamina)) << "kind " << EconomyRun::NoticeKind();
    EXPECT_EQ(Stat(StatsType::Stamina), cost - 1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), before) << "the level was entered without stamina";
    // Gives a scene change that was started in spite of the notice time to show itself.
    game.Frames(150);
    ASSERT_NE(EconomyRun::Selection(), nullptr) << "the scene changed without stamina";

    // The advert's reward: the notice closes and the level is entered, paid from the reward.
    ASSERT_EQ(game.Play("tap-object StaminaAdButton\n"), "");
    ASSERT_TRUE(game.StepUntil([] { return EconomyRun::NoticeKind() == -1; })) << "the notice stayed open";
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); })) << "the reward did not let the player in";
    // With a cost of 5 and a reward of 10, the 4 units become 14 and entering leaves 9. The sum
    // has no place for a restored unit, so the steps since the value was set must take less than
    // one restore interval.
    EXPECT_EQ(Stat(StatsType::Stamina), cost - 1 + reward - cost);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// Goes from a running countdown through the adverts to infinite stamina, and then enters a level
// with nothing left to pay with.
TEST_F(EconomyEndToEndTest, WhileInfiniteStaminaRunsEnteringIsFreeAndTheLabelReadsInfinity) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.EnterSelection());
    ASSERT_GT(Stat(StatsType::InfinityStaminaMax), 0);
    // With stamina at its maximum the countdown would be hidden anyway. Taking a unit makes it
    // visible first, so that its absence under "∞" later says something.
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);  // a restore runs
    game.Frames(2);
    EXPECT_NE(CountdownSeconds(EconomyRun::Label("TopBar/RestoreHolder/Restore")), -1);
    EXPECT_TRUE(EconomyRun::Shown("AddStamina"));
    EXPECT_TRUE(EconomyRun::Shown("InfiniteStamina"));
    EXPECT_TRUE(EconomyRun::Shown("Gift"));

    // Every advert of the infinite-stamina offer counts; the last one closes the notice.
    for (std::int32_t watched = 1; watched <= Stat(StatsType::InfinityStaminaMax); ++watched) {
        SCOPED_TRACE(watched);
        if (EconomyRun::NoticeKind() == -1) {
            // InfiniteStamina is the offer on the selection screen; InfinityStaminaButton, tapped
            // below, is the button inside the notice it opens.
            ASSERT_EQ(game.Play("tap-object InfiniteStamina\n"), "");
            ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kInfinityStamina));
        }
        ASSERT_EQ(game.Play("tap-object InfinityStaminaButton\nwait 5f\n"), "");
        EXPECT_EQ(Stat(StatsType::InfinityStamina), watched);
    }
    ASSERT_TRUE(game.StepUntil([] { return EconomyRun::NoticeKind() == -1; }))
        << "the last advert left the notice open";
    game.Frames(2);
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), "∞");
    EXPECT_EQ(EconomyRun::Label("TopBar/RestoreHolder/Restore"), "<hidden>") << "a countdown under \"∞\"";
    EXPECT_FALSE(EconomyRun::Shown("AddStamina"));
    EXPECT_FALSE(EconomyRun::Shown("InfiniteStamina"));
    EXPECT_FALSE(EconomyRun::Shown("Gift"));

    // With no stamina at all, a charge or a stamina check on entering could not go unnoticed.
    StatsManager::SetIntStatsValue(StatsType::Stamina, 0);
    game.Frames(1);
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), "∞") << "a stamina change showed through";
    ASSERT_TRUE(game.OpenClassic());
    ASSERT_EQ(game.TapLevel(LevelManager::FindLevel("Kitchen")), "");
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
    EXPECT_EQ(Stat(StatsType::Stamina), 0) << "entering charged stamina during infinite stamina";
    EXPECT_EQ(EconomyRun::NoticeKind(), -1);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// A threshold of 0 is reached from the start, and the selection screen and the level manager
// read it alike: "∞" with no stamina offers and free entry; every level unlocked and entered
// without the unlock notice.
TEST_F(EconomyEndToEndTest, AThresholdOfZeroIsReachedForTheScreenAndForEnteringAlike) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    // The thresholds as a delivered statistics table could set them, before the screen opens.
    StatsManager::SetIntStatsValue(StatsType::InfinityStaminaMax, 0);
    // Unlocking everything is counted up to a maximum. With both at 0 the maximum is met before a
    // single advert has been watched.
    StatsManager::SetIntStatsValue(StatsType::UnlockAllLevelMax, 0);
    StatsManager::SetIntStatsValue(StatsType::Stamina, 0);
    ASSERT_TRUE(game.EnterSelection());
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), "∞");
    EXPECT_FALSE(EconomyRun::Shown("AddStamina"));
    EXPECT_FALSE(EconomyRun::Shown("InfiniteStamina"));

    ASSERT_TRUE(game.OpenClassic());
    LevelInfo* park = LevelManager::FindLevel("Park");
    ASSERT_NE(park, nullptr);
    // A park already completed might be open for that reason; here only the threshold can account
    // for it.
    ASSERT_FALSE(park->Completed());
    for (const Ref<LevelCellScript>& cell : EconomyRun::Selection()->Cells()) {
        if (cell && cell->Level()) {
            EXPECT_TRUE(cell->Level()->Unlocked()) << cell->Level()->ID;
        }
    }
    ASSERT_EQ(game.TapLevel(park), "");
    // Waiting for either outcome lets a wrongly opened notice fail on the next line with its kind,
    // instead of running into the wait's limit.
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel() || EconomyRun::NoticeKind() != -1; }));
    EXPECT_EQ(EconomyRun::NoticeKind(), -1) << "a notice (stamina or lock) instead of the level";
    EXPECT_TRUE(game.InLevel());
    EXPECT_EQ(LevelManager::CurrentLevel(), park);
    EXPECT_EQ(Stat(StatsType::Stamina), 0) << "entering charged stamina that reads as infinite";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// Takes a locked level through both adverts of its notice: the one that only counts towards
// unlocking everything, and the one that opens this level alone.
TEST_F(EconomyEndToEndTest, ALockedLevelOpensTheUnlockNoticeAndItsRewardUnlocksAndEntersIt) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    // This is the current stamina, read before anything is spent, and the base for the sum at the
    // end.
    const std::int32_t full = Stat(StatsType::Stamina);
    const std::int32_t cost = GameConfig::Current()->LevelStaminaCost;
    ASSERT_GE(Stat(StatsType::UnlockAllLevelMax), 2) << "the partial unlock-all advert needs a maximum above one";
    LevelInfo* park = LevelManager::FindLevel("Park");
    ASSERT_NE(park, nullptr);
    ASSERT_FALSE(park->Unlocked());

    ASSERT_TRUE(game.EnterSelection());
    ASSERT_TRUE(game.OpenClassic());
    LevelCellScript* cell = EconomyRun::CellOf(park);
    ASSERT_NE(cell, nullptr);
    // Kept as a Ref and tested before use, because the cell's objects may be gone by the time the
    // lock is looked at again, when the game is already on its way into the level.
    Ref<GameObject> lock = cell->info.lockMark;
    ASSERT_TRUE(lock && lock->ActiveSelf()) << "a locked level's cell shows no lock";
    ASSERT_EQ(game.TapLevel(park), "");
    ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kLockedLevel)) << "kind " << EconomyRun::NoticeKind();
    EXPECT_EQ(Stat(StatsType::Stamina), full) << "a locked level charged stamina";

    // An advert towards unlocking everything, short of its maximum: the notice stays.
    ASSERT_EQ(game.Play("tap-object UnlockAllLevelButton2\nwait 10f\n"), "");
    EXPECT_EQ(Stat(StatsType::UnlockAllLevel), 1);
    EXPECT_EQ(EconomyRun::NoticeKind(), NoticePanelScript::kLockedLevel);
    EXPECT_FALSE(park->Unlocked());

    // The single unlock: the notice closes, the park is unlocked (its lock goes) and entered.
    ASSERT_EQ(game.Play("tap-object UnlockLevelButton\n"), "");
    ASSERT_TRUE(game.StepUntil([] { return EconomyRun::NoticeKind() == -1; }));
    // The notice may close some frames before the unlock takes effect, so the two are waited for
    // one after the other.
    ASSERT_TRUE(game.StepUntil([&] { return park->Unlocked(); })) << "the notice closed without unlocking the park";
    EXPECT_FALSE(lock && lock->ActiveSelf()) << "the unlocked park still shows its lock";
    // The counter towards unlocking everything stands at 1, below its maximum, so a second locked
    // level has to stay shut.
    EXPECT_FALSE(LevelManager::FindLevel("Study")->Unlocked()) << "the single unlock unlocked more";
    ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); })) << "the unlock did not enter the park";
    EXPECT_EQ(LevelManager::CurrentLevel(), park);
    // Exactly one entry is paid for; neither the refused tap nor the two adverts may change
    // stamina.
    EXPECT_EQ(Stat(StatsType::Stamina), full - cost);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST_F(EconomyEndToEndTest, UnlockingAllLevelsTakesEveryAdvertAndThenUnlocksEveryCell) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    const std::int32_t needed = Stat(StatsType::UnlockAllLevelMax);
    ASSERT_GE(needed, 2);
    ASSERT_TRUE(game.EnterSelection());
    ASSERT_TRUE(game.OpenClassic());
    LevelSelectionRootScript* screen = EconomyRun::Selection();
    // Counts the visible locks among the cells of the grid, not among all levels. It uses the
    // screen pointer taken above and is valid only while that screen exists, which holds here
    // because no level is entered.
    auto lockedCells = [&] {
        int n = 0;
        for (const Ref<LevelCellScript>& cell : screen->Cells())
            if (cell && cell->Level() && cell->info.lockMark && cell->info.lockMark->ActiveSelf()) ++n;
        return n;
    };
    // Without a lock at the start, the zero expected at the end would prove nothing.
    ASSERT_GT(lockedCells(), 0);

    for (std::int32_t watched = 1; watched <= needed; ++watched) {
        SCOPED_TRACE(watched);
        if (EconomyRun::NoticeKind() == -1) {
            ASSERT_EQ(game.Play("tap-object UnlockAll\n"), "");
            ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kUnlockAllLevel));
        }
        ASSERT_EQ(game.Play("tap-object UnlockAllLevelButton\nwait 5f\n"), "");
        EXPECT_EQ(Stat(StatsType::UnlockAllLevel), watched);
        // The last advert is left out, as from then on the notice is meant to close and the locks
        // to go; that is checked after the loop, with time for both.
        if (watched < needed) {
            EXPECT_EQ(EconomyRun::NoticeKind(), NoticePanelScript::kUnlockAllLevel) << "the notice closed early";
            EXPECT_GT(lockedCells(), 0) << "levels unlocked before the last advert";
        }
    }
    ASSERT_TRUE(game.StepUntil([] { return EconomyRun::NoticeKind() == -1; }))
        << "the last advert left the notice open";
    game.Frames(2);
    EXPECT_EQ(lockedCells(), 0);
    // The grid holds one page of one kind, so the levels themselves are asked as well.
    for (const auto& level : LevelManager::Levels()) EXPECT_TRUE(level->Unlocked()) << level->ID;
    EXPECT_FALSE(EconomyRun::Shown("UnlockAll")) << "the offer stays after its maximum";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// Runs the clock in steps of a second across three restored units, comparing the label with the
// statistics' own reckoning at every step below the maximum.
TEST_F(EconomyEndToEndTest, StaminaRestoresOneUnitPerIntervalUpToItsMaximumWhileTheCountdownRuns) {
    EconomyRun game(folder.Path(), kMorning);
    ASSERT_TRUE(game.booted);
    ASSERT_TRUE(game.EnterSelection());
    const std::int32_t full = Stat(StatsType::MaxStamina);
    const std::int32_t interval = StatsManager::GetStatsRestoreInterval(StatsType::Stamina);
    ASSERT_GT(interval, 2);
    ASSERT_GE(full, 3);
    // Three units short gives three restores, and so two full gaps between them to measure.
    const std::int32_t start = full - 3;
    StatsManager::SetIntStatsValue(StatsType::Stamina, start);
    game.Frames(2);
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), std::to_string(start) + "/" + std::to_string(full));

    // The countdown is the time to the next unit, refreshed every second.
    std::vector<DateTime> restoredAt;
    std::int32_t last = start;
    int checked = 0;
    // With an interval of 300 s this is 960 steps: 900 for the three units and 60 more in which a
    // fourth would show if the maximum did not hold.
    for (int second = 0; second < 3 * interval + 60; ++second) {
        game.Frames(1, 1.0);
        const std::int32_t now = Stat(StatsType::Stamina);
        if (now != last) {
            EXPECT_EQ(now, last + 1) << "more than one unit at once";
            // The time is taken in the step in which the change is seen, so it can be late by up
            // to one step of a second.
            restoredAt.push_back(StatsManager::Now());
            last = now;
        }
        if (now < full) {
            const int shown = CountdownSeconds(EconomyRun::Label("TopBar/RestoreHolder/Restore"));
            const double left = SecondsToNextUnit();
            ASSERT_NE(shown, -1) << "no countdown at " << second << " s";
            // The label shows whole seconds and is refreshed once a second, so it may differ a
            // little from the exact time: with 120 s left, 118 to 121 pass.
            EXPECT_GE(shown, left - 2) << second;
            EXPECT_LE(shown, left + 1) << second;
            ++checked;
        }
    }
    // Makes sure that the comparison really ran for most of the time, since the steps at full
    // stamina skip it.
    EXPECT_GT(checked, 2 * interval);
    EXPECT_EQ(Stat(StatsType::Stamina), full) << "stamina went past or stopped short of its maximum";
    ASSERT_EQ(restoredAt.size(), 3u);
    // Starts at the second unit, because each is measured against the one before it. The second
    // allowed is the length of a step.
    for (std::size_t i = 1; i < restoredAt.size(); ++i)
        EXPECT_NEAR(restoredAt[i].SecondsSince(restoredAt[i - 1]), interval, 1.0) << "unit " << i;
    EXPECT_EQ(EconomyRun::Label("TopBar/RestoreHolder/Restore"), "<hidden>") << "a countdown at full stamina";
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), std::to_string(full) + "/" + std::to_string(full));
}

TEST_F(EconomyEndToEndTest, StaminaUnlocksAndTheLastLevelSurviveARestart) {
    // Declared outside the block because the second run is checked against values read in the
    // first.
    std::int32_t interval = 0, full = 0;
    DateTime restoringSince;
    {
        // The block ends this run before the next one opens the same save; the managers are
        // reached through static calls, so two runs must not overlap.
        EconomyRun game(folder.Path(), kMorning);
        ASSERT_TRUE(game.booted);
        interval = StatsManager::GetStatsRestoreInterval(StatsType::Stamina);
        full = Stat(StatsType::MaxStamina);
        // The restart is expected to find 3 units, which must still be below the maximum for a
        // countdown to be running.
        ASSERT_GE(full, 4);
        ASSERT_TRUE(game.EnterSelection());
        ASSERT_TRUE(game.OpenClassic());
        LevelInfo* park = LevelManager::FindLevel("Park");
        ASSERT_EQ(game.TapLevel(park), "");
        ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kLockedLevel));
        // Leaves two different things in the save: one advert counted towards unlocking
        // everything, and the park unlocked by itself.
        ASSERT_EQ(game.Play("tap-object UnlockAllLevelButton2\nwait 10f\ntap-object UnlockLevelButton\n"), "");
        ASSERT_TRUE(game.StepUntil([&] { return game.InLevel(); }));
        // Set after the entry has been paid for, so that the restart starts counting from a known
        // 1.
        StatsManager::SetIntStatsValue(StatsType::Stamina, 1);
        game.Frames(2);
        restoringSince = StatsManager::GetStatsRestoreTime(StatsType::Stamina);
        // DateTime::MaxValue() here would mean that no restore is under way, and the clock of the
        // second run could not be derived from it.
        ASSERT_NE(restoringSince, DateTime::MaxValue());
        SaveHandler::ApplyChangesToDatabase();
        game.Frames(2);
    }
    // Two intervals and a half after the start of the restore, two units came back while the
    // game was closed and half an interval is left to the next.
    EconomyRun again(folder.Path(), restoringSince.AddSeconds(2.5 * interval));
    ASSERT_TRUE(again.booted);
    EXPECT_EQ(Stat(StatsType::Stamina), 3);
    EXPECT_EQ(Stat(StatsType::UnlockAllLevel), 1);
    LevelInfo* park = LevelManager::FindLevel("Park");
    EXPECT_TRUE(park->Unlocked());
    EXPECT_FALSE(LevelManager::FindLevel("Study")->Unlocked());
    EXPECT_EQ(LevelManager::LastEnterLevel(), "Park");

    ASSERT_TRUE(again.EnterSelection());
    EXPECT_EQ(LevelSelectionRootScript::LastPageType(), -1) << "a new start opens on the front panel";
    EXPECT_EQ(EconomyRun::Label("TopBar/Stamina"), "3/" + std::to_string(full));
    // Reckoned from the first run's restore time. If 752 s have passed, the remainder is 152 and
    // 148 s are left; a restore begun afresh at the start would show nearly the whole interval
    // instead.
    const double left = interval - std::fmod(StatsManager::Now().SecondsSince(restoringSince), interval);
    EXPECT_NEAR(SecondsToNextUnit(), left, 1.0) << "the restore does not carry the time spent away";
    // A wider margin than above, since the label is in whole seconds and may be a refresh behind.
    EXPECT_NEAR(CountdownSeconds(EconomyRun::Label("TopBar/RestoreHolder/Restore")), left, 2.0);
    ASSERT_TRUE(again.OpenClassic());
    LevelCellScript* cell = EconomyRun::CellOf(park);
    ASSERT_NE(cell, nullptr) << "the grid did not open on the page of the last entered level";
    EXPECT_FALSE(cell->info.lockMark->ActiveSelf());
}

// Three runs on one save: the gift is taken in the first, must still count as taken in the second,
// and is offered again in the third.
TEST_F(EconomyEndToEndTest, TheGiftIsTakenOnceADayAndItsStaminaOutlastsARestart) {
    std::int32_t after = 0;
    {
        EconomyRun game(folder.Path(), kMorning);
        ASSERT_TRUE(game.booted);
        ASSERT_TRUE(game.EnterSelection());
        StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);  // a restore runs
        // Read after the unit was taken, so the gift is added to one less than the maximum and
        // carries stamina past it. The restore that was running then has nothing left to do.
        const std::int32_t before = Stat(StatsType::Stamina);
        ASSERT_EQ(game.Play("tap-object Gift\n"), "");
        ASSERT_TRUE(game.WaitForNotice(NoticePanelScript::kGift));
        ASSERT_EQ(game.Play("tap-object GiftButton\n"), "");
        ASSERT_TRUE(game.StepUntil([] { return EconomyRun::NoticeKind() == -1; })) << "the gift left the notice open";
        game.Frames(2);
        after = Stat(StatsType::Stamina);
        EXPECT_EQ(after, before + NoticePanelScript::kGiftStamina);
        EXPECT_FALSE(EconomyRun::Shown("Gift")) << "the gift is offered again the same day";
        EXPECT_EQ(EconomyRun::Label("TopBar/RestoreHolder/Restore"), "<hidden>") << "a countdown above the maximum";
        SaveHandler::ApplyChangesToDatabase();
        game.Frames(2);
    }
    {
        // Closed before the next restore step and started again a minute later.
        EconomyRun again(folder.Path(), kMorning.AddSeconds(60));
        ASSERT_TRUE(again.booted);
        EXPECT_EQ(Stat(StatsType::Stamina), after) << "the start took the gift's stamina back";
        ASSERT_TRUE(again.EnterSelection());
        EXPECT_FALSE(EconomyRun::Shown("Gift"));
        again.Frames(2);
    }
    // 24 * 3600 s is the same hour on the next day, which is enough for the gift to return.
    EconomyRun nextDay(folder.Path(), kMorning.AddSeconds(24 * 3600));
    ASSERT_TRUE(nextDay.booted);
    ASSERT_TRUE(nextDay.EnterSelection());
    EXPECT_TRUE(EconomyRun::Shown("Gift")) << "a new day brings the gift back";
    // A whole day above the maximum neither restores a unit nor takes one away.
    EXPECT_EQ(Stat(StatsType::Stamina), after);
}

}  // namespace
}  // namespace tx
