/*
 * Drives the statistics manager through its static accessors against a real engine, a real save
 * store and JSON tables in a temporary folder. A run is built in a fixed order: engine, device
 * clock, save store, manager read from the local table, then the local start-up step and after it
 * the remote one. Later runs on the same save folder play the part of a restarted game, so a value
 * reaches them only through the store. Time moves by stepping the engine, while the device clock
 * sets where a run begins. The tests cover timed restoring, daily resets, first-start data,
 * notifications and rejected configurations.
 */
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/rx/Task.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Tests reach into these lists by position: Stamina must stay at index 0 and MaxStamina at index 1
// of the integer list, and VibrationMute must stay the first boolean. The three integer entries
// are also counted by the size checks.
constexpr const char* kLocalTable = R"({
  "enterDateSaveKey": "FirstEnter",
  "lastDateSaveKey": "LastEnter",
  "oldVersionPlayerSaveKey": "OldPlayer",
  "remoteStatsData": "remote.json",
  "intStatsDataList": [
    {"type": "Stamina", "key": "Stamina", "defaultCount": 5, "restoreByTime": true,
     "restoreInterval": 300, "restoreMaxValueType": "MaxStamina"},
    {"type": "MaxStamina", "key": "MaxStamina", "defaultCount": 5},
    {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0, "resetWhenDayChange": true}
  ],
  "boolStatsDataList": [
    {"type": "VibrationMute", "key": "VibrationMute"}
  ],
  "floatStatsDataList": [
    {"type": "BG_Vol", "key": "BG_Vol", "defaultValue": 1.0},
    {"type": "ES_Vol", "key": "ES_Vol", "defaultValue": 0.5, "resetWhenDayChange": true}
  ]
})";

// Two more integer statistics, which bring the active count from 3 to 5. Gift_Counter_Max and
// GA_Enter must stay out of both tables, because tests use them as types that are not configured.
constexpr const char* kRemoteTable = R"({
  "intStatsDataList": [
    {"type": "Gift_Counter", "key": "Gift_Counter", "defaultCount": 0, "resetWhenDayChange": true},
    {"type": "UnlockAllLevel", "key": "UnlockAllLevel"}
  ],
  "boolStatsDataList": [
    {"type": "Gift_Shown", "key": "Gift_Shown", "resetWhenDayChange": true}
  ]
})";

DateTime At(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 12, day, hour, minute, second, DateTimeKind::Local);
}

std::string Message(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so the case without an error has to
    // leave first.
    if (!error) return "(no error)";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

// Runs a task or a stream to its end; the error it failed with, if any.
template <class T>
std::exception_ptr RunToEnd(const Observable<T>& stream) {
    // The callbacks refer to these locals, so the stream has to finish inside Subscribe. An error
    // and a normal completion both count as an end; a null result means success.
    std::exception_ptr error;
    bool ended = false;
    stream.Subscribe([](const T&) {},
                     [&](std::exception_ptr e) {
                         error = std::move(e);
                         ended = true;
                     },
                     [&] { ended = true; });
    EXPECT_TRUE(ended) << "the start-up work should end without waiting";
    return error;
}

class StatsManagerTest : public ::testing::Test {
protected:
    // Only prepares the files. Each test starts its own run, which lets it replace a table, the
    // save folder or the configured lists first.
    void SetUp() override {
        WriteLocal(kLocalTable);
        WriteRemote(kRemoteTable);
        saveFolder = folder.Path() / "save";
    }
    void TearDown() override {
        // The manager goes before the engine it runs on, the same order NewRun uses.
        manager.reset();
        engine.reset();
    }

    void WriteLocal(const std::string& text) const { Write(folder.Path() / "stats.json", text); }
    void WriteRemote(const std::string& text) const { Write(folder.Path() / "remote.json", text); }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // Truncating lets a test replace a table with a shorter one without leaving old text
        // behind it. The stream closes on return, so the file is complete before a manager reads
        // it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Ends the running game (after one more frame, so its writes reach the file) and starts
    // a new one at `now` on the same save, with the configuration read from the files.
    void NewRun(DateTime now, const std::string& version = "1.0.0") {
        if (engine) engine->Step(1.0 / 60);
        manager.reset();
        engine.reset();
        engine.emplace();
        // Set before the statistics start, since a run takes its starting time from the device
        // clock.
        clock = now;
        Application::SetDeviceModel("Test Device");
        Application::SetVersion(version);
        // The lambda reads the member at each call, so a test can move the device clock later by
        // assigning to clock alone.
        Application::SetLocalClock([this] { return clock; });
        SaveHandler::SetSaveFolder(saveFolder.string());
        SaveHandler::Initialize();
        // Reads the configuration but starts nothing. Between this and Initialize a test may still
        // edit the manager's public lists.
        manager = StatsManager::FromJsonFile(folder.Path() / "stats.json");
    }
    std::exception_ptr Initialize() { return RunToEnd(manager->Initialize().ToObservable()); }
    std::exception_ptr LoadRemote() { return RunToEnd(manager->LoadRemoteAssets()); }
    // A whole start: a new run, then both start-up steps, which must succeed.
    void Boot(DateTime now, const std::string& version = "1.0.0") {
        NewRun(now, version);
        StartStats();
    }
    // An ASSERT leaves only the function it stands in, so a failed start is recorded here and
    // skips the remote step, but the calling test goes on. The local step has to come first.
    void StartStats() {
        const std::exception_ptr initError = Initialize();
        ASSERT_FALSE(initError) << Message(initError);
        const std::exception_ptr remoteError = LoadRemote();
        ASSERT_FALSE(remoteError) << Message(remoteError);
    }
    // A save left by an earlier run, written straight into the store.
    void SeedSave(DateTime now, int stamina, std::optional<DateTime> restoreTime) {
        // Opens the store without starting the statistics, so the values below are written as they
        // are, with no rule applied to them. The frame stepped by the next NewRun carries them to
        // the file.
        NewRun(now);
        SaveHandler::SetSystemData("Stamina", stamina, true);
        // The restore time is kept under the statistic's own key with "_d" appended.
        if (restoreTime) SaveHandler::SetSystemData("Stamina_d", *restoreTime, true);
        // Recording both dates makes this look like an ordinary returning player: a start on the
        // same day resets nothing, and the first-start handling has no missing date to fill in.
        SaveHandler::SetSystemData("LastEnter", now.Date(), true);
        SaveHandler::SetSystemData("FirstEnter", now.Date(), true);
    }
    // Real time passes in steps of half a second (exact in binary, so the clock stays exact).
    void Advance(double seconds) {
        // A length that is not a multiple of 0.5 is rounded up: 0.7 takes two steps and moves time
        // by 1.0 s.
        for (double t = 0; t < seconds; t += 0.5) engine->Step(0.5);
    }

    static std::int32_t Stamina() { return StatsManager::GetIntStatsCount(StatsType::Stamina); }
    // This is the moment the current interval began, not when the next unit is due.
    // DateTime::MaxValue() stands for no restore running.
    static DateTime RestoreTime() { return StatsManager::GetStatsRestoreTime(StatsType::Stamina); }

    test::TempFolder folder;
    std::filesystem::path saveFolder;
    // Optional, so that a test can end one engine and build a new one in the middle of its body.
    std::optional<Engine> engine;
    std::unique_ptr<StatsManager> manager;
    DateTime clock;
};

TEST_F(StatsManagerTest, RestartCatchesUpWhatWasRestoredWhileClosed) {
    // Interval 300 s, limit 5: closed with 3 and a restore step started at 10:00:00.
    struct Case {
        DateTime restart;
        std::int32_t stamina;
        DateTime restoreTime;
    };
    // In the first case the 150 s left after two intervals are dropped, because reaching the limit
    // ends the restore. In the last, 86400 s hold 288 intervals, yet only the two missing units
    // are given.
    const Case cases[] = {
        {At(23, 10, 12, 30), 5, DateTime::MaxValue()},  // 750 s: two units, full, no restore
        {At(23, 10, 7, 30), 4, At(23, 10, 5, 0)},       // 450 s: one unit, 150 s carried
        {At(23, 10, 4, 59), 3, At(23, 10, 0, 0)},       // not a whole interval yet
        {At(24, 10, 0, 0), 5, DateTime::MaxValue()},    // a day later: never past the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restart.ToIso8601());
        // A folder per case, named by the restart's ticks, keeps one case from starting on the
        // values another one saved.
        saveFolder = folder.Path() / ("save-" + std::to_string(c.restart.Ticks()));
        SeedSave(At(23, 10, 0, 0), 3, At(23, 10, 0, 0));
        Boot(c.restart);
        EXPECT_EQ(Stamina(), c.stamina);
        EXPECT_EQ(RestoreTime(), c.restoreTime);
    }
}

// The restart at 10:07:30 gives one unit and moves the interval's start to 10:05:00, so the next
// unit is due at 10:10:00, 150 s into the run. Had the start been set to the restart time, it
// would come at 10:12:30.
TEST_F(StatsManagerTest, TheNextUnitArrivesWhenTheCarriedIntervalEnds) {
    SeedSave(At(23, 10, 0, 0), 3, At(23, 10, 0, 0));
    Boot(At(23, 10, 7, 30));
    ASSERT_EQ(Stamina(), 4);
    Advance(149.5);  // 10:09:59.5
    EXPECT_EQ(Stamina(), 4);
    // At() takes whole seconds only, so the half second is added in ticks.
    EXPECT_EQ(StatsManager::Now(),
              DateTime(At(23, 10, 9, 59).Ticks() + DateTime::TicksPerSecond / 2, DateTimeKind::Local));
    Advance(0.5);  // 10:10:00
    EXPECT_EQ(Stamina(), 5);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
    // Three further intervals at the limit must add nothing.
    Advance(900);
    EXPECT_EQ(Stamina(), 5);
    // Both values were saved.
    Boot(At(23, 10, 30, 0));
    EXPECT_EQ(Stamina(), 5);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
}

TEST_F(StatsManagerTest, SpendingAFullStatisticStartsARestoreThatStopsAtTheLimit) {
    Boot(At(23, 9, 0, 0));
    ASSERT_EQ(Stamina(), 5);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
    Advance(10);
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1, "EnterLevel");
    EXPECT_EQ(Stamina(), 4);
    // The restore starts at the engine's time of the spend, 9:00:00 plus the 10 s stepped, not at
    // the start of the run.
    EXPECT_EQ(RestoreTime(), At(23, 9, 0, 10));
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1, "EnterLevel");  // already running
    // A second spend must leave the running interval alone; if it moved the start, repeated
    // spending would keep pushing the next unit away.
    EXPECT_EQ(RestoreTime(), At(23, 9, 0, 10));
    Advance(299.5);
    EXPECT_EQ(Stamina(), 3);
    Advance(0.5);
    EXPECT_EQ(Stamina(), 4);
    // The new start is the old one plus 300 s, so the second missing unit is due at 9:10:10.
    EXPECT_EQ(RestoreTime(), At(23, 9, 5, 10));
    Advance(300);
    EXPECT_EQ(Stamina(), 5);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
    Advance(600);
    EXPECT_EQ(Stamina(), 5);
    // Raising the limit itself starts nothing.
    StatsManager::SetIntStatsValue(StatsType::MaxStamina, 7);
    // Stamina is now 5 of 7, but a restore begins when the statistic itself is changed to below
    // its limit, so ten minutes bring no unit.
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
    Advance(600);
    EXPECT_EQ(Stamina(), 5);
}

TEST_F(StatsManagerTest, ARewardAboveTheLimitStopsTheRestoreAndIsKeptByTheTimerAndTheNextStart) {
    Boot(At(23, 9, 0, 0));
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);
    ASSERT_NE(RestoreTime(), DateTime::MaxValue());
    // 4 + 10 = 14, well above the limit of 5. The limit bounds what time gives back, not what a
    // change may add, and passing it ends the running restore.
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, 10);  // a reward while restoring
    EXPECT_EQ(Stamina(), 14);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue()) << "a countdown runs above the limit";
    Advance(300);
    EXPECT_EQ(Stamina(), 14);

    // Closed right after the reward: the next start keeps it.
    StatsManager::SetIntStatsValue(StatsType::Stamina, 4);
    ASSERT_NE(RestoreTime(), DateTime::MaxValue());
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, 10);
    Boot(At(23, 9, 6, 0));
    EXPECT_EQ(Stamina(), 14) << "the start took back a reward";
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());

    // A save from before this rule, closed above the limit with a restore running: kept too.
    SeedSave(At(23, 10, 0, 0), 9, At(23, 10, 0, 0));
    Boot(At(23, 10, 20, 0));
    EXPECT_EQ(Stamina(), 9);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
}

// With a start one hour ahead, the elapsed time is negative. The interval begins again at the
// present time, so the next unit comes at 10:05:00 instead of waiting until after 11:00:00.
TEST_F(StatsManagerTest, ARestoreTimeInTheFutureRestoresNothingAndRestartsFromNow) {
    SeedSave(At(23, 10, 0, 0), 3, At(23, 11, 0, 0));  // the device clock was moved back
    Boot(At(23, 10, 0, 0));
    EXPECT_EQ(Stamina(), 3);
    EXPECT_EQ(RestoreTime(), At(23, 10, 0, 0));
    Advance(300);
    EXPECT_EQ(Stamina(), 4);
}

TEST_F(StatsManagerTest, AnIntervalOfZeroRestoresNothingAtStartAndOneUnitPerTick) {
    SeedSave(At(23, 9, 0, 0), 2, At(23, 9, 0, 0));
    NewRun(At(23, 10, 0, 0));
    // Has to happen between NewRun and StartStats, as the configured lists are taken up by the
    // start-up steps.
    manager->intStatsDataList[0].restoreInterval = 0;
    StartStats();
    // An hour has passed, but a zero interval gives no number of units to catch up, so both the
    // count and the saved restore time stay as they were.
    EXPECT_EQ(Stamina(), 2);
    EXPECT_EQ(StatsManager::GetStatsRestoreInterval(StatsType::Stamina), 0);
    EXPECT_EQ(RestoreTime(), At(23, 9, 0, 0));
    // The timer works once a second: the first half second brings nothing, and the units arrive at
    // 1, 2 and 3 s until the limit of 5 ends the restore.
    Advance(0.5);
    EXPECT_EQ(Stamina(), 2);
    Advance(0.5);
    EXPECT_EQ(Stamina(), 3);
    Advance(1);
    EXPECT_EQ(Stamina(), 4);
    Advance(1);
    EXPECT_EQ(Stamina(), 5);
    EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
    Advance(5);
    EXPECT_EQ(Stamina(), 5);
}

TEST_F(StatsManagerTest, ASecondRemoteLoadAddsNoSecondTimer) {
    Boot(At(23, 9, 0, 0));
    const std::exception_ptr again = LoadRemote();
    EXPECT_FALSE(again) << Message(again);
    // Spending 3 leaves 2, far enough below the limit that a unit given twice would show. One
    // interval must bring exactly one: 2 + 1 = 3.
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -3);
    Advance(300);
    EXPECT_EQ(Stamina(), 3);
}

TEST_F(StatsManagerTest, FirstStartRecordsTheDayAndTellsOldSavesApart) {
    // A new player: today's date, not an old version's player; the date stays on later days.
    Boot(At(23, 10, 30, 0));
    EXPECT_EQ(StatsManager::FirstEnterDate(), At(23, 0, 0, 0));
    EXPECT_FALSE(StatsManager::IsOldVersionPlayer());
    // The version differs from the last run's, but a recorded first date already marks this save
    // as one the statistics know, so the player is not counted as old.
    Boot(At(25, 8, 0, 0), "1.1.0");
    EXPECT_EQ(StatsManager::FirstEnterDate(), At(23, 0, 0, 0));
    EXPECT_FALSE(StatsManager::IsOldVersionPlayer());

    // A save made by a version without the date, started by a new version / the same one.
    struct Case {
        const char* version;
        bool oldPlayer;
    };
    for (const Case& c : {Case{"1.1.0", true}, Case{"1.0.0", false}}) {
        SCOPED_TRACE(c.version);
        saveFolder = folder.Path() / (std::string("old-") + c.version);
        // The manager created here is not started, so the save gets a Stamina value and a game
        // version but no first date.
        NewRun(At(20, 12, 0, 0), "1.0.0");  // no statistics manager in that version
        SaveHandler::SetSystemData("Stamina", 2, true);
        Boot(At(23, 10, 0, 0), c.version);
        // The date recorded is that of the first start with statistics, the 23rd, not the 20th
        // when the save was made.
        EXPECT_EQ(StatsManager::FirstEnterDate(), At(23, 0, 0, 0));
        EXPECT_EQ(StatsManager::IsOldVersionPlayer(), c.oldPlayer);
        // By now the previous run had the same version in both cases, so comparing versions again
        // would answer false. The first answer has to come back from the save.
        Boot(At(24, 10, 0, 0), c.version);
        EXPECT_EQ(StatsManager::IsOldVersionPlayer(), c.oldPlayer);
    }
}

TEST_F(StatsManagerTest, DailyStatisticsResetWhenTheLocalDayHasChanged) {
    struct Case {
        const char* name;
        DateTime restart;
        bool reset;
    };
    // The third case shows that a different date is enough for a reset; it need not be a later
    // one.
    const Case cases[] = {
        {"later the same day", At(23, 23, 59, 59), false},
        {"just after midnight", At(24, 0, 0, 1), true},
        {"device date set back", At(22, 12, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveFolder = folder.Path() / c.name;
        Boot(At(23, 8, 0, 0));
        // Each value set here differs from its default, otherwise a reset could not be told from a
        // kept value.
        StatsManager::SetIntStatsValue(StatsType::InfinityStamina, 2);
        StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 1);  // remote
        StatsManager::SetBoolStatsValue(StatsType::Gift_Shown, true);
        StatsManager::SetFloatStatsValue(StatsType::ES_Vol, 0.25f);
        StatsManager::SetFloatStatsValue(StatsType::BG_Vol, 0.75f);
        StatsManager::SetBoolStatsValue(StatsType::VibrationMute, true);
        StatsManager::SetIntStatsValue(StatsType::MaxStamina, 7);
        Boot(c.restart);
        EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::InfinityStamina), c.reset ? 0 : 2);
        EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Gift_Counter), c.reset ? 0 : 1);
        EXPECT_EQ(StatsManager::GetBoolStatsValue(StatsType::Gift_Shown), !c.reset);
        // A reset goes back to the configured default, here 0.5, and not to zero. Quarters and
        // halves are exact in binary, so the floats can be compared directly.
        EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::ES_Vol), c.reset ? 0.5f : 0.25f);
        // Not daily: kept either way.
        EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), 0.75f);
        EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::VibrationMute));
        EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::MaxStamina), 7);
    }
}

TEST_F(StatsManagerTest, AResetWaitsForTheNextStart) {
    Boot(At(23, 23, 59, 0));
    StatsManager::SetIntStatsValue(StatsType::InfinityStamina, 2);
    // The engine's time goes from 23:59:00 to 00:01:00 on the 24th. The day is compared at
    // start-up only, so a running game keeps its daily values.
    Advance(120);  // past midnight while running
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::InfinityStamina), 2);
    EXPECT_EQ(StatsManager::Now().Day(), 24);
}

TEST_F(StatsManagerTest, ValuesChangeSaveAndNotify) {
    Boot(At(23, 9, 0, 0));
    std::vector<std::int32_t> seen;
    StatsManager::GetIntStatsObserver(StatsType::Stamina).Subscribe([&](const std::int32_t& v) { seen.push_back(v); });
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -7, "EnterLevel");  // no lower limit
    StatsManager::SetIntStatsValue(StatsType::Stamina, 2);
    // A subscriber gets the current value at once, hence the leading 5; then 5 - 7 = -2, and the
    // direct set gives 2.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{5, -2, 2}));

    StatsManager::ChangeIntStatsValue(StatsType::UnlockAllLevel, 2147483647);
    // Plain 32-bit addition would overflow here; the sum is held at 2147483647 instead.
    StatsManager::ChangeIntStatsValue(StatsType::UnlockAllLevel, 1);  // stops at the top of the range
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel), 2147483647);

    std::vector<bool> muted;
    StatsManager::GetBoolStatsObserver(StatsType::VibrationMute).Subscribe([&](const bool& v) { muted.push_back(v); });
    StatsManager::SwitchBoolStatsValue(StatsType::VibrationMute);
    StatsManager::SwitchBoolStatsValue(StatsType::VibrationMute);
    StatsManager::SwitchBoolStatsValue(StatsType::VibrationMute);
    EXPECT_EQ(muted, (std::vector<bool>{false, true, false, true}));

    std::vector<float> volume;
    StatsManager::GetFloatStatsObserver(StatsType::BG_Vol).Subscribe([&](const float& v) { volume.push_back(v); });
    StatsManager::ChangeFloatStatsValue(StatsType::BG_Vol, -0.25f);
    EXPECT_EQ(volume, (std::vector<float>{1.0f, 0.75f}));

    // The restart shows that each change was also saved, including the one to UnlockAllLevel,
    // which is known only after the remote step.
    Boot(At(23, 9, 1, 0));
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel), 2147483647);
    EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::VibrationMute));
    EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), 0.75f);
    EXPECT_EQ(StatsManager::GetStatsRestoreInterval(StatsType::Stamina), 300);
}

TEST_F(StatsManagerTest, StatisticsThatAreNotConfiguredReadAsNothingAndIgnoreChanges) {
    // Before any start-up, and for types missing from the table or of another kind.
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 0);
    Boot(At(23, 9, 0, 0));
    // One type absent from both tables, the UNKNOWN marker, and a float statistic addressed as an
    // integer: all three must behave alike.
    for (StatsType type : {StatsType::GA_Enter, StatsType::UNKNOWN, StatsType::BG_Vol}) {
        SCOPED_TRACE(StatsTypeName(type));
        StatsManager::SetIntStatsValue(type, 4);
        StatsManager::ChangeIntStatsValue(type, 4);
        EXPECT_EQ(StatsManager::GetIntStatsCount(type), 0);
        EXPECT_EQ(StatsManager::GetStatsRestoreInterval(type), 0);
        EXPECT_EQ(StatsManager::GetStatsRestoreTime(type), DateTime::MaxValue());
        std::vector<std::int32_t> values;
        bool completed = false;
        StatsManager::GetIntStatsObserver(type).Subscribe([&](const std::int32_t& v) { values.push_back(v); },
                                                          [&] { completed = true; });
        // The observer of such a type gives a single 0 and completes, so a subscriber is not left
        // waiting for a value.
        EXPECT_EQ(values, std::vector<std::int32_t>{0});
        EXPECT_TRUE(completed);
    }
    for (StatsType type : {StatsType::Gift_Counter_Max, StatsType::Stamina}) {
        StatsManager::SetBoolStatsValue(type, true);
        StatsManager::SwitchBoolStatsValue(type);
        EXPECT_FALSE(StatsManager::GetBoolStatsValue(type));
        StatsManager::SetFloatStatsValue(type, 2.0f);
        StatsManager::ChangeFloatStatsValue(type, 2.0f);
        EXPECT_EQ(StatsManager::GetFloatStatsValue(type), 0.0f);
    }
    // The integer calls on BG_Vol and the boolean and float calls on Stamina must not have reached
    // the real values behind those types.
    EXPECT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), 1.0f);
    EXPECT_EQ(Stamina(), 5);
    EXPECT_EQ(StatsManager::GetIntStatsCount(CustomStatsType::UNKNOWN), 0);
    // MaxStamina is configured but does not restore by time, so MaxValue alone does not tell a
    // missing statistic from one with no restore running.
    EXPECT_EQ(StatsManager::GetStatsRestoreTime(StatsType::MaxStamina), DateTime::MaxValue());
}

TEST_F(StatsManagerTest, OnReadyFiresOnceTheRemoteStatisticsAreIn) {
    NewRun(At(23, 9, 0, 0));
    int early = 0;
    // Adding the flag counts the true values received, so a second notification would show as 2.
    StatsManager::OnReady().Subscribe([&](const bool& ready) { early += ready; });
    ASSERT_FALSE(Initialize());
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 5);  // local ones at once
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Gift_Counter), 0);
    StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 3);  // not there yet: ignored
    EXPECT_EQ(early, 0);
    EXPECT_FALSE(StatsManager::IsReady());
    ASSERT_FALSE(LoadRemote());
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(StatsManager::IsReady());
    // The 3 written before the load was dropped, not held back and applied once the statistic
    // appeared.
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Gift_Counter), 0);
    StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 3);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Gift_Counter), 3);
    bool late = false, lateCompleted = false;
    // A subscriber that comes after the load is told at once and completed, so callers need not
    // check IsReady() first.
    StatsManager::OnReady().Subscribe([&](const bool& ready) { late = ready; }, [&] { lateCompleted = true; });
    EXPECT_TRUE(late);
    EXPECT_TRUE(lateCompleted);
    EXPECT_EQ(manager->ActiveIntStats().size(), 5u);
}

TEST_F(StatsManagerTest, NowFollowsTheEngineClockFromTheStart) {
    Boot(At(23, 9, 0, 0));
    // Now() is the start time plus engine time: 9:00:00 and 90 s give 9:01:30, whatever the device
    // clock says meanwhile.
    clock = At(23, 15, 0, 0);  // the device clock alone changes nothing
    Advance(90);
    EXPECT_EQ(StatsManager::Now(), At(23, 9, 1, 30));
}

TEST_F(StatsManagerTest, AStatisticTypeConfiguredTwiceFails) {
    // In the code-built lists: the task fails, and a corrected retry succeeds.
    NewRun(At(23, 9, 0, 0));
    // VibrationMute holds index 0, so the duplicate lands at boolStatsDataList[1], the place the
    // message must name beside the first use in the integer list.
    manager->boolStatsDataList.push_back({StatsType::Stamina, "Other", false, false});
    const std::string initError = Message(Initialize());
    EXPECT_NE(initError.find("boolStatsDataList[1].type"), std::string::npos) << initError;
    EXPECT_NE(initError.find("Stamina is configured twice"), std::string::npos) << initError;
    EXPECT_NE(initError.find("intStatsDataList[0]"), std::string::npos) << initError;
    manager->boolStatsDataList.pop_back();
    // The same manager is started again, so the failed attempt must not have left types registered
    // that would now count as duplicates.
    StartStats();
    EXPECT_EQ(Stamina(), 5);

    // Local and remote: the remote load fails and changes nothing.
    WriteRemote(R"({"intStatsDataList": [{"type": "MaxStamina", "key": "RemoteMax", "defaultCount": 9}],
                    "boolStatsDataList": [{"type": "Gift_Shown", "key": "Gift_Shown"}]})");
    // The remote table also holds a valid Gift_Shown entry. It must be refused along with the
    // duplicate, which shows that the table is checked as a whole before any of it is taken in.
    NewRun(At(23, 9, 0, 0));
    ASSERT_FALSE(Initialize());
    const std::string remoteError = Message(LoadRemote());
    EXPECT_NE(remoteError.find("remote.json: intStatsDataList[0].type: statistic MaxStamina is configured twice"),
              std::string::npos)
        << remoteError;
    EXPECT_FALSE(StatsManager::IsReady());
    EXPECT_EQ(manager->ActiveIntStats().size(), 3u);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::MaxStamina), 5);
    EXPECT_FALSE(StatsManager::GetBoolStatsValue(StatsType::Gift_Shown));
    // Both a missing statistic and one at its default read false. With true in the save, a
    // Gift_Shown that had been added after all could give itself away.
    SaveHandler::SetSystemData("Gift_Shown", true, true);
    EXPECT_FALSE(StatsManager::GetBoolStatsValue(StatsType::Gift_Shown));
}

TEST_F(StatsManagerTest, ARemoteTableThatCannotBeUsedFailsTheLoad) {
    struct Case {
        const char* name;
        std::optional<std::string> remote;  // none: no file
        std::vector<std::string> messageParts;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, {"remote.json", "cannot be read"}},
        {"not JSON", "{\"intStatsDataList\": [", {"remote.json", "not valid JSON"}},
        {"unknown statistic",
         R"({"intStatsDataList": [{"type": "Giftt", "key": "G"}]})",
         {"remote.json: intStatsDataList[0].type: unknown statistic \"Giftt\""}},
        {"limit is not configured",
         R"({"intStatsDataList": [{"type": "Gift_Counter", "key": "G", "restoreByTime": true,
             "restoreInterval": 60, "restoreMaxValueType": "Gift_Counter_Max"}]})",
         {"remote.json: intStatsDataList[0].restoreMaxValueType: Gift_Counter_Max is not a configured integer "
          "statistic"}},
        {"limit is a float statistic",
         R"({"intStatsDataList": [{"type": "Gift_Counter", "key": "G", "restoreByTime": true,
             "restoreInterval": 60, "restoreMaxValueType": "BG_Vol"}]})",
         {"remote.json: intStatsDataList[0].restoreMaxValueType: BG_Vol is a float statistic, not an integer one"}},
        {"key used locally",
         R"({"boolStatsDataList": [{"type": "Gift_Shown", "key": "BG_Vol"}]})",
         {"remote.json: boolStatsDataList[0].key: save key \"BG_Vol\" is used twice", "floatStatsDataList[0].key"}},
        {"key of a restore time",
         R"({"intStatsDataList": [{"type": "Gift_Counter", "key": "Stamina_d"}]})",
         {"save key \"Stamina_d\" is used twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the table of SetUp or of the previous case, so that the case without a table
        // really finds no file.
        std::filesystem::remove(folder.Path() / "remote.json");
        if (c.remote) WriteRemote(*c.remote);
        NewRun(At(23, 9, 0, 0));
        // The local step does not depend on the remote table, so it succeeds in each case and its
        // three integer statistics stay in use after the failed load.
        ASSERT_FALSE(Initialize());
        const std::string error = Message(LoadRemote());
        for (const std::string& part : c.messageParts) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_FALSE(StatsManager::IsReady());
        EXPECT_EQ(RestoreTime(), DateTime::MaxValue());
        EXPECT_EQ(manager->ActiveIntStats().size(), 3u);
    }
    // A local restoring statistic whose limit lives nowhere.
    WriteRemote("{}");
    NewRun(At(23, 9, 0, 0));
    manager->intStatsDataList.erase(manager->intStatsDataList.begin() + 1);  // MaxStamina
    // Still succeeds without MaxStamina, since the remote table might supply the limit. Only once
    // that is read is the limit known to be missing, and the error names stats.json, where the
    // restoring entry stands.
    ASSERT_FALSE(Initialize());
    const std::string error = Message(LoadRemote());
    EXPECT_NE(error.find("stats.json: intStatsDataList[0].restoreMaxValueType: MaxStamina is not a configured integer"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace tx
