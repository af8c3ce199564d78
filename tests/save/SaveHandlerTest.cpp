/*
 * Checks how saved game data behaves across frames and restarts, by running the save code against
 * a real file in a temporary folder. A test usually changes values, steps a frame so that due
 * writes reach the file, then starts a new run on the same folder and reads the values back. Reads
 * within a run may be answered from memory, so what was really stored is checked after a restart
 * or by opening the file with a separate library object. SaveHandler is used through static calls,
 * so its state belongs to the run and each test must begin with a new engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/kvsave/KvSave.h"
#include "save/AESEncrypt.h"
#include "save/SaveHandler.h"
#include "save/SaveObject.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Each test gets its own folder and one initialised run. Calling Start again inside a test acts as
// quitting and relaunching the game.
class SaveHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Ends the run while the folder still exists, because stopping can still write changes that no
    // frame has flushed.
    void TearDown() override { engine.reset(); }

    // Starts a new run of the game on the same save folder (the previous run ends first).
    void Start(const std::string& version = "1.0.0", const std::string& password = "") {
        // The old engine must go first: its shutdown writes the outstanding changes, which the new
        // run then has to find in the file.
        engine.reset();
        engine.emplace();
        Application::SetDeviceModel("Test Device");
        Application::SetVersion(version);
        // Folder, version and password have to be in place before Initialize, which reads the file
        // and compares versions at once; the tests query the results without a tick in between.
        SaveHandler::SetSaveFolder(folder.String());
        if (!password.empty()) SaveHandler::SetPassword(password);
        SaveHandler::Initialize();
    }
    void Tick() { engine->Step(1.0 / 60); }
    // What the file itself holds under "sys" (read with a fresh library, as a new run would).
    TextMap FileTable(const std::string& password = "Tanxun") {
        // Copies the current settings and replaces only the password, so the caller must pass the
        // one given to Start, or nothing when Start got none.
        KvSaveSettings settings = SaveHandler::Settings();
        settings.password = password;
        KvSave fresh;
        return fresh.Load<TextMap>("sys", TextMap{}, settings).value;
    }
    std::filesystem::path SaveFile() const { return folder.Path() / SaveHandler::SAVE_FILE_NAME; }

    // Declared before the engine and so destroyed after it, which keeps the folder present for any
    // write made while the engine shuts down.
    test::TempFolder folder;
    std::optional<Engine> engine;
};

TEST_F(SaveHandlerTest, FirstStartIsANewPlayerAndRecordsTheVersionOnTheFirstTick) {
    EXPECT_TRUE(SaveHandler::IsNewPlayer());
    EXPECT_TRUE(SaveHandler::IsNewUpdatedPlayer());
    // The version is already in the list in memory, although the file does not exist until the
    // tick below.
    EXPECT_EQ(SaveHandler::GetSystemData<std::vector<std::string>>("__pv", {}), (std::vector<std::string>{"1.0.0"}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Tick();
    EXPECT_EQ(FileTable().count("__pv"), 1u);
    EXPECT_EQ(SaveHandler::FileWriteCount(), 1u);
}

TEST_F(SaveHandlerTest, LaterStartsTellSameVersionFromNewVersion) {
    Tick();
    Start("1.0.0");
    EXPECT_FALSE(SaveHandler::IsNewPlayer());
    EXPECT_FALSE(SaveHandler::IsNewUpdatedPlayer());
    Start("1.1.0");
    EXPECT_FALSE(SaveHandler::IsNewPlayer());
    EXPECT_TRUE(SaveHandler::IsNewUpdatedPlayer());
    // Two runs of 1.0.0 and one of 1.1.0 leave two entries: a repeated version is not added again.
    EXPECT_EQ(SaveHandler::GetSystemData<std::vector<std::string>>("__pv", {}),
              (std::vector<std::string>{"1.0.0", "1.1.0"}));
}

TEST_F(SaveHandlerTest, ImmediateWritesCoalesceAndUnchangedValuesWriteNothing) {
    Tick();
    // Taken after a tick, since the first tick of a new save writes the version list and would
    // otherwise be counted here.
    const auto before = SaveHandler::FileWriteCount();
    // Writes 0 to 19 in one frame. Only the last value needs to reach the file, so twenty calls
    // cost a single write.
    for (int i = 0; i < 20; ++i) SaveHandler::SetSystemData("Stamina", i, true);
    EXPECT_EQ(SaveHandler::FileWriteCount(), before);  // nothing until the tick
    Tick();
    EXPECT_EQ(SaveHandler::FileWriteCount(), before + 1);
    SaveHandler::SetSystemData("Stamina", 19, true);  // same text as stored
    Tick();
    EXPECT_EQ(SaveHandler::FileWriteCount(), before + 1);
    Start();
    EXPECT_EQ(SaveHandler::GetSystemData("Stamina", 0), 19);
}

TEST_F(SaveHandlerTest, DeferredWritesAreReadAtOnceButWrittenOnlyAfterApply) {
    Tick();
    SaveHandler::SetSystemData("Gift", true, false);
    EXPECT_TRUE(SaveHandler::GetSystemData("Gift", false));
    // A tick alone must not flush the value: with false as the last argument it stays pending
    // until ApplyChangesToDatabase.
    Tick();
    EXPECT_EQ(FileTable().count("Gift"), 0u);
    test::LogCapture log;
    SaveHandler::ApplyChangesToDatabase();
    Tick();
    EXPECT_EQ(FileTable().count("Gift"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "保存完毕"));
}

TEST_F(SaveHandlerTest, ChangesOfTheLastFrameAreWrittenAsTheGameStops) {
    Tick();
    SaveHandler::SetSystemData("Unapplied", 7, false);
    // The run ends with the value still pending, so it is lost and the read below returns its
    // default of 0.
    Start();
    EXPECT_EQ(SaveHandler::GetSystemData("Unapplied", 0), 0) << "a change never applied stays unwritten";
    SaveHandler::SetSystemData("Level1", 2, false);
    SaveHandler::ApplyChangesToDatabase();
    SaveHandler::SetSystemData("Stamina", 4, true);
    // Covers both routes at once: Level1 was deferred and then applied, Stamina was immediate.
    // Both have to be written by the shutdown inside Start.
    Start();  // no frame ran since the changes
    EXPECT_EQ(SaveHandler::GetSystemData("Level1", 0), 2);
    EXPECT_EQ(SaveHandler::GetSystemData("Stamina", 0), 4);
}

TEST_F(SaveHandlerTest, ImmediateWriteDiscardsAPendingValue) {
    SaveHandler::SetSystemData("Level1", 1, false);
    // Replaces the stored value and also drops the pending 1. If the 1 survived, the apply below
    // would put it back over the 2.
    SaveHandler::SetSystemData("Level1", 2, true);
    EXPECT_EQ(SaveHandler::GetSystemData("Level1", 0), 2);
    SaveHandler::ApplyChangesToDatabase();
    Tick();
    Start();
    EXPECT_EQ(SaveHandler::GetSystemData("Level1", 0), 2);
}

TEST_F(SaveHandlerTest, EveryValueKindSurvivesARestart) {
    SaveHandler::SetSystemData("b", true, true);
    SaveHandler::SetSystemData("i", -7, true);
    SaveHandler::SetSystemData("f", 0.25f, true);
    SaveHandler::SetSystemData("s", std::string("第一关"), true);
    SaveHandler::SetSystemData("d", DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local), true);
    SaveHandler::SetSystemData("li", std::vector<int>{3, 1}, true);
    SaveHandler::SetSystemData("ls", std::vector<std::string>{"a"}, true);
    Tick();
    Start();
    // Every default passed from here on differs from the value saved, so an entry that was lost
    // cannot pass as one that was read.
    EXPECT_TRUE(SaveHandler::GetSystemData("b", false));
    EXPECT_EQ(SaveHandler::GetSystemData("i", 0), -7);
    EXPECT_EQ(SaveHandler::GetSystemData("f", 0.0f), 0.25f);
    EXPECT_EQ(SaveHandler::GetSystemData<std::string>("s", ""), "第一关");
    EXPECT_EQ(SaveHandler::GetSystemData("d", DateTime::MinValue()), DateTime(2026, 12, 23, 10, 0, 0));
    EXPECT_EQ(SaveHandler::GetSystemData<std::vector<int>>("li", {}), (std::vector<int>{3, 1}));
    EXPECT_EQ(SaveHandler::GetSystemData<std::vector<std::string>>("ls", {}), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SaveHandler::GetSystemData("missing", 42), 42);
}

TEST_F(SaveHandlerTest, EntriesAreEncryptedPerKey) {
    SaveHandler::SetSystemData("a", 5, true);
    SaveHandler::SetSystemData("b", 5, true);
    Tick();
    const TextMap table = FileTable();
    EXPECT_NE(table.at("a"), table.at("b"));  // same value, other key: other text
    // The stored text is the encrypted text form of the value, and decrypting it takes the same
    // key name it was stored under.
    EXPECT_EQ(SaveHandler::DecryptString(table.at("a"), "a"), "5");
    EXPECT_EQ(SaveHandler::EncryptString("5", "a"), table.at("a"));  // deterministic per key
}

TEST_F(SaveHandlerTest, BadStoredEntryIsAnErrorNamingItsKey) {
    SaveHandler::SetSystemData("Stamina", std::string("not a number"), true);
    Tick();
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it has to
    // name the key that failed.
    try {
        SaveHandler::GetSystemData("Stamina", 0);
        ADD_FAILURE() << "reading text as an integer should fail";
    } catch (const SaveHandlerError& e) {
        EXPECT_NE(std::string(e.what()).find("Stamina"), std::string::npos) << e.what();
    }
    // Text that is not cipher text at all (written by something else).
    KvSave library;
    // Starts from the table in the file, so saving it back with one extra entry keeps Stamina for
    // the last check.
    TextMap table = FileTable();
    table["Broken"] = "!!!";
    ASSERT_TRUE(library.Save<TextMap>("sys", table, SaveHandler::Settings()));
    Start();
    EXPECT_THROW(SaveHandler::GetSystemData("Broken", 0), SaveHandlerError);
    // The entry that failed as an integer reads well as a string: the type asked for decides how
    // the stored text is parsed.
    EXPECT_EQ(SaveHandler::GetSystemData("Stamina", std::string()), "not a number");  // the rest still reads
}

TEST_F(SaveHandlerTest, UnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    SaveHandler::SetSystemData("Stamina", 3, true);
    Tick();
    test::LogCapture log;
    // The version stays the same, so being a new player can only come from the file that this
    // password cannot open.
    Start("1.0.0", "another password");
    EXPECT_TRUE(SaveHandler::IsNewPlayer());
    EXPECT_EQ(SaveHandler::GetSystemData("Stamina", 0), 0);
    bool aside = false;
    // Looks for a part of the name, as the rest of the moved file's name is not fixed here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        aside |= entry.path().filename().string().find(".unreadable-") != std::string::npos;
    EXPECT_TRUE(aside);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
    Tick();  // the new run saves a fresh file beside the old one
    EXPECT_EQ(FileTable("another password").count("__pv"), 1u);
}

TEST_F(SaveHandlerTest, OperationsBeforeInitialiseFail) {
    // SetUp has already initialised a run, so it is replaced by an engine on which Initialize is
    // not called.
    engine.reset();
    engine.emplace();
    try {
        SaveHandler::GetSystemData("x", 0);
        ADD_FAILURE();
    } catch (const SaveHandlerError& e) {
        EXPECT_STREQ(e.what(), "未加载系统数据");
    }
    EXPECT_THROW(SaveHandler::SetSystemData("x", 1, true), SaveHandlerError);
    EXPECT_THROW(SaveHandler::ApplyChangesToDatabase(), SaveHandlerError);
    // Constructing the object already reads its value, so it fails just as a direct read does.
    EXPECT_THROW(SaveObject<int>("x", 0), SaveHandlerError);
}

TEST_F(SaveHandlerTest, TempSlots) {
    test::LogCapture log;
    // With no slot loaded, a read warns and returns the default, a write only logs an error, and
    // deleting a group throws.
    EXPECT_EQ(SaveHandler::GetTempData("k", 9, 0), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "并未加载临时数据"));
    SaveHandler::SetTempData("k", 1, 0, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "并未加载临时数据"));
    EXPECT_THROW(SaveHandler::DeleteTempDataGroup(0), SaveHandlerError);

    SaveHandler::LoadTempData(1);
    EXPECT_EQ(SaveHandler::CurrentTempSlotId(), 1);
    SaveHandler::SetTempData("k", 5, 2, true);
    SaveHandler::SetTempData("pending", 6, 2, false);
    EXPECT_EQ(SaveHandler::GetTempData("pending", 0, 2), 6);
    Tick();
    // Slot 4 receives the applied k but not the pending value, as the reads after the restart
    // show.
    SaveHandler::CopyTempDataTable(1, 4);
    EXPECT_EQ(SaveHandler::ExistingTempSlots(), (std::vector<int>{1, 4}));
    // Slot 7 does not exist: the copy logs an error and creates no slot 8, so the list is still 1
    // and 4 after the restart.
    SaveHandler::CopyTempDataTable(7, 8);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "目标临时数据不存在"));
    Tick();  // the slot list reaches the file on the next tick

    Start();
    EXPECT_EQ(SaveHandler::ExistingTempSlots(), (std::vector<int>{1, 4}));
    SaveHandler::LoadTempData(4);
    EXPECT_EQ(SaveHandler::GetTempData("k", 0, 2), 5);
    EXPECT_EQ(SaveHandler::GetTempData("pending", 0, 2), 0);  // never applied
    // Slot 4 is the loaded one, so deleting it also leaves no slot current.
    SaveHandler::DeleteTempDataTable(4);
    EXPECT_FALSE(SaveHandler::CurrentTempSlotId().has_value());
    SaveHandler::DeleteAllTempDataTable();
    EXPECT_TRUE(SaveHandler::ExistingTempSlots().empty());
    Tick();
    Start();
    // Slot 1 held k = 5 before everything was deleted; reading 0 after a restart shows that the
    // deletion reached the file.
    SaveHandler::LoadTempData(1);
    EXPECT_EQ(SaveHandler::GetTempData("k", 0, 2), 0);
}

TEST_F(SaveHandlerTest, LoadingTheLoadedSlotAgainChangesNothing) {
    SaveHandler::LoadTempData(2);
    SaveHandler::SetTempData("k", 1, 0, false);
    int changes = 0;
    // Subscribed after the first load, so only the second load could raise the count.
    auto sub = SaveHandler::TempDataTableChanged().Subscribe([&](const Unit&) { ++changes; });
    SaveHandler::LoadTempData(2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SaveHandler::GetTempData("k", 0, 0), 1);  // the pending value is still there
}

TEST_F(SaveHandlerTest, CopyingASlotOntoItselfKeepsIt) {
    SaveHandler::LoadTempData(3);
    SaveHandler::SetTempData("k", 8, 0, true);
    Tick();
    // A copy that cleared the target before reading the source would lose the 8 here.
    SaveHandler::CopyTempDataTable(3, 3);
    Tick();
    Start();
    SaveHandler::LoadTempData(3);
    EXPECT_EQ(SaveHandler::GetTempData("k", 0, 0), 8);
}

TEST_F(SaveHandlerTest, ResetKeepsVersionsAndNonBlankCarriedKeys) {
    SaveHandler::SetSystemData("Stamina", 3, true);
    SaveHandler::SetSystemData<std::string>("Name", "玩家", true);
    SaveHandler::SetSystemData<std::string>("Blank", "  ", true);
    Tick();
    SaveObject<int> stamina("Stamina", 10);
    std::vector<int> seen;
    auto sub = stamina.OnValueChange().Subscribe([&](const int& v) { seen.push_back(v); });
    // Stamina is not carried, so the live object falls back to its default: subscribing reported 3
    // and the reset reports 10. Blank holds only spaces and is dropped, and Absent is skipped
    // without an entry being made.
    SaveHandler::ResetData({"Name", "Blank", "Absent"});
    EXPECT_EQ(stamina.Value(), 10);
    EXPECT_EQ(seen, (std::vector<int>{3, 10}));
    EXPECT_EQ(SaveHandler::GetSystemData<std::string>("Name", ""), "玩家");
    Tick();
    const TextMap table = FileTable();
    EXPECT_EQ(table.count("__pv"), 1u);
    EXPECT_EQ(table.count("Name"), 1u);
    EXPECT_EQ(table.count("Blank"), 0u);
    EXPECT_EQ(table.count("Absent"), 0u);
    EXPECT_EQ(table.count("Stamina"), 0u);
}

TEST_F(SaveHandlerTest, ResetKeepsCarriedEntriesOfEveryTypeAsTheyWere) {
    SaveHandler::SetSystemData("Stamina", 3, true);
    SaveHandler::SetSystemData("Muted", true, true);
    SaveHandler::SetSystemData("Volume", 0.5f, true);
    SaveHandler::SetSystemData("Zero", 0, true);
    SaveHandler::SetSystemData<std::string>("Name", "玩家", true);
    Tick();
    // The carried keys hold an integer, a bool, a float and a string, so the reset must not depend
    // on each entry being text.
    ASSERT_NO_THROW(SaveHandler::ResetData({"Stamina", "Muted", "Volume", "Zero", "Name"}));
    Tick();
    Start();  // read back from the file
    EXPECT_EQ(SaveHandler::GetSystemData("Stamina", 10), 3);
    EXPECT_EQ(SaveHandler::GetSystemData("Muted", false), true);
    EXPECT_FLOAT_EQ(SaveHandler::GetSystemData("Volume", 1.0f), 0.5f);
    EXPECT_EQ(SaveHandler::GetSystemData("Zero", 10), 0) << "a kept 0 is a value, not a blank text";
    EXPECT_EQ(SaveHandler::GetSystemData<std::string>("Name", ""), "玩家");
    SaveObject<int> stamina("Stamina", 10);
    EXPECT_EQ(stamina.Value(), 3);
}

TEST_F(SaveHandlerTest, Md5VectorAndEcbHelper) {
    // MD5("abc") = 900150983cd24fb0d6963f7d28e17f72 (RFC 1321); bytes 4..11 in upper case.
    EXPECT_EQ(SaveHandler::GetMd5Str("abc"), "3CD24FB0D6963F7D");
    // Sixteen characters make a valid AES key, while the five of "short" do not and must be
    // refused.
    const std::string key = "0123456789abcdef";
    const std::string cipher = AESEncrypt::Encrypt("体力", key);
    EXPECT_EQ(AESEncrypt::Decrypt(cipher, key), "体力");
    EXPECT_ANY_THROW(AESEncrypt::Encrypt("x", "short"));
}

TEST_F(SaveHandlerTest, SaveObjectLoadsNotifiesAndWritesOnlyOnRequest) {
    SaveHandler::SetSystemData("Coins", 7, true);
    Tick();
    SaveObject<int> coins("Coins", 0);
    SaveObject<int> fresh("Fresh", 5);
    std::vector<int> first, second;
    // Both subscriptions use this one stream object, and only the first of them is given the
    // current value on subscribing.
    auto shared = coins.OnValueChange();
    auto a = shared.Subscribe([&](const int& v) { first.push_back(v); });
    auto b = shared.Subscribe([&](const int& v) { second.push_back(v); });
    EXPECT_EQ(first, (std::vector<int>{7}));  // the loaded value, not the zero value
    EXPECT_TRUE(second.empty());              // a further subscriber of the same stream waits
    const auto writes = SaveHandler::FileWriteCount();
    // Assigning an equal value still notifies, so two assignments add two sevens to both lists.
    coins.Value(7);
    coins.Value(7);
    Tick();
    EXPECT_EQ(first, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(second, (std::vector<int>{7, 7}));
    EXPECT_EQ(SaveHandler::FileWriteCount(), writes);  // assigning writes nothing
    coins.SetValue(7, true);                           // unchanged text: no write either
    Tick();
    EXPECT_EQ(SaveHandler::FileWriteCount(), writes);
    EXPECT_EQ(fresh.Value(), 5);
    Tick();
    EXPECT_EQ(FileTable().count("Fresh"), 0u);  // never saved, never written
    // The first save of this key changes the stored data, so exactly one write follows.
    fresh.SetValue(6, true);
    Tick();
    EXPECT_EQ(SaveHandler::FileWriteCount(), writes + 1);
}

TEST_F(SaveHandlerTest, SlotSaveObjectPicksUpItsValueWhenASlotLoads) {
    SaveHandler::LoadTempData(1);
    SaveHandler::SetTempData("Score", 12, 0, true);
    Tick();
    SaveHandler::UnloadTempData();
    // Created while no slot is loaded, so it holds its default of -1. Loading slot 1 later must
    // update this same object to 12.
    SaveObject<int> score("Score", -1, false, 0);
    EXPECT_EQ(score.Value(), -1);
    SaveHandler::LoadTempData(1);
    EXPECT_EQ(score.Value(), 12);
}

}  // namespace
}  // namespace tx
