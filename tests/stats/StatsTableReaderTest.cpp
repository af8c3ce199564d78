/*
 * Feeds JSON text to the readers of the local and remote statistics tables and checks either the
 * resulting records or the message of the StatsConfigError. The good path goes through one
 * document that mixes names, numbers and left-out fields. The bad path runs a table of broken
 * documents, each built around the same three save keys and compared with the error text it has to
 * cause. File access is tested apart, since there the message has to carry the path instead of a
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/StatsData_Remote.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// The three save keys a manager document must have, as a fragment without braces so that more
// fields can follow. The cases about these keys write their documents out in full instead.
constexpr const char* kKeys =
    R"("enterDateSaveKey": "First", "lastDateSaveKey": "Last", "oldVersionPlayerSaveKey": "Old")";

// Wraps the keys and `rest` in braces. The comma is added just when `rest` has text, because a
// trailing comma is not valid JSON: Manager("\"intStatsList\": []") gives {three keys,
// "intStatsList": []}.
std::string Manager(const std::string& rest) {
    return std::string("{") + kKeys + (rest.empty() ? "" : ", " + rest) + "}";
}

// Turns the outcome into one string to compare. Accepted text gives "(accepted)", which contains
// none of the expected messages, so a document that is wrongly let through fails its case. An
// exception of another type is not caught here and fails the whole test.
std::string ErrorOf(const std::string& text) {
    try {
        StatsManager::FromJson(text, "cfg.json");
    } catch (const StatsConfigError& e) {
        return e.what();
    }
    return "(accepted)";
}

// The first record spells out its fields and writes statistics as numbers, where 4 has to come out
// as Stamina and 5 as MaxStamina. The second has just a type and a key, so the rest of its values
// are the defaults.
TEST(StatsTableReaderTest, ReadsRecordsByNameOrNumberWithDefaultsForLeftOutFields) {
    const auto manager = StatsManager::FromJson(Manager(R"(
        "remoteStatsData": "remote.json",
        "intStatsDataList": [
          {"type": 4, "key": "S", "defaultCount": -3, "restoreByTime": true, "restoreInterval": 60,
           "restoreMaxValueType": 5},
          {"type": "MaxStamina", "key": "M"}],
        "floatStatsDataList": [{"type": "BG_Vol", "key": "V", "defaultValue": 1, "resetWhenDayChange": true}])"),
                                                "cfg.json", "/content");
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(manager->intStatsDataList.size(), 2u);
    const IntStatsData& stamina = manager->intStatsDataList[0];
    EXPECT_EQ(stamina.type, StatsType::Stamina);
    EXPECT_EQ(stamina.key, "S");
    // A negative default count is legal, unlike a negative restoreInterval, which the table of bad
    // documents expects to be refused.
    EXPECT_EQ(stamina.defaultCount, -3);
    EXPECT_TRUE(stamina.restoreByTime);
    EXPECT_EQ(stamina.restoreInterval, 60);
    EXPECT_EQ(stamina.restoreMaxValueType, StatsType::MaxStamina);
    const IntStatsData& max = manager->intStatsDataList[1];
    EXPECT_EQ(max.defaultCount, 0);
    EXPECT_FALSE(max.resetWhenDayChange);
    EXPECT_FALSE(max.restoreByTime);
    // UNKNOWN stands for "no limit given". That is accepted here because this record does not
    // restore by time; with restoreByTime set it would be an error.
    EXPECT_EQ(max.restoreMaxValueType, StatsType::UNKNOWN);
    EXPECT_TRUE(manager->boolStatsDataList.empty());
    ASSERT_EQ(manager->floatStatsDataList.size(), 1u);
    // The document has the integer 1, so a float field has to take whole numbers as well as
    // decimals.
    EXPECT_EQ(manager->floatStatsDataList[0].defaultValue, 1.0f);
    EXPECT_TRUE(manager->floatStatsDataList[0].resetWhenDayChange);
    EXPECT_EQ(manager->enterDateSaveKey, "First");
    EXPECT_EQ(manager->lastDateSaveKey, "Last");
    EXPECT_EQ(manager->oldVersionPlayerSaveKey, "Old");
    // The third argument of FromJson is the folder that the relative remoteStatsData name is
    // joined to: "/content" and "remote.json" give "/content/remote.json".
    EXPECT_EQ(manager->RemoteStatsPath(), std::filesystem::path("/content/remote.json"));
    EXPECT_EQ(manager->SourceName(), "cfg.json");

    // A limit that is not in this file may come from the other one.
    EXPECT_NO_THROW(StatsData_Remote::FromJson(
        R"({"intStatsDataList": [{"type": "Gift_Counter", "key": "G", "restoreByTime": true, "restoreMaxValueType": "MaxStamina"}]})",
        "remote.json"));
}

TEST(StatsTableReaderTest, BadConfigurationNamesTheFileTheFieldAndTheProblem) {
    // One broken document: `name` labels it in the test output, `text` is what gets parsed, and
    // `message` is the part the error has to contain.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Messages follow one pattern: file, then the path of the field, then the problem. List
    // positions count from 0, so the second integer record is intStatsDataList[1]. Each document
    // should hold just one mistake, or the result would depend on which check runs first. The
    // duplicate cases report the later place and name the earlier one in brackets, also when the
    // two lie in different lists or when the earlier one is a date key.
    const std::vector<Case> cases = {
        {"not JSON", "{\"enterDateSaveKey\": ", "cfg.json: not valid JSON"},
        {"not an object", "[]", "cfg.json: expected a JSON object, got an array"},
        {"missing key", R"({"lastDateSaveKey": "Last", "oldVersionPlayerSaveKey": "Old"})",
         "cfg.json: enterDateSaveKey: missing"},
        {"key of the wrong type",
         R"({"enterDateSaveKey": 3, "lastDateSaveKey": "Last", "oldVersionPlayerSaveKey": "Old"})",
         "cfg.json: enterDateSaveKey: expected a text, got an integer"},
        {"empty key", R"({"enterDateSaveKey": "", "lastDateSaveKey": "Last", "oldVersionPlayerSaveKey": "Old"})",
         "cfg.json: enterDateSaveKey: must not be empty"},
        {"misspelt list", Manager(R"("intStatsList": [])"), "cfg.json: intStatsList: unknown field"},
        {"list of the wrong type", Manager(R"("intStatsDataList": {})"),
         "cfg.json: intStatsDataList: expected a list, got an object"},
        {"record not an object", Manager(R"("boolStatsDataList": [true])"),
         "cfg.json: boolStatsDataList[0]: expected an object, got true/false"},
        {"unknown statistic name", Manager(R"("intStatsDataList": [{"type": "Stamna", "key": "S"}])"),
         "cfg.json: intStatsDataList[0].type: unknown statistic \"Stamna\""},
        {"unknown statistic number", Manager(R"("intStatsDataList": [{"type": 99, "key": "S"}])"),
         "cfg.json: intStatsDataList[0].type: unknown statistic number 99"},
        {"statistic number beyond any range",
         Manager(R"("intStatsDataList": [{"type": 18446744073709551615, "key": "S"}])"),
         "cfg.json: intStatsDataList[0].type: unknown statistic number 18446744073709551615"},
        {"UNKNOWN", Manager(R"("floatStatsDataList": [{"type": "UNKNOWN", "key": "S"}])"),
         "cfg.json: floatStatsDataList[0].type: UNKNOWN is not a statistic"},
        {"type of the wrong type", Manager(R"("intStatsDataList": [{"type": 4.5, "key": "S"}])"),
         "cfg.json: intStatsDataList[0].type: expected a statistic name or number, got a decimal number"},
        {"missing type", Manager(R"("intStatsDataList": [{"key": "S"}])"),
         "cfg.json: intStatsDataList[0].type: missing"},
        {"missing save key", Manager(R"("intStatsDataList": [{"type": "Stamina"}])"),
         "cfg.json: intStatsDataList[0].key: missing"},
        {"count as text", Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S", "defaultCount": "5"}])"),
         "cfg.json: intStatsDataList[0].defaultCount: expected an integer, got a text"},
        {"count out of range",
         Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S", "defaultCount": 3000000000}])"),
         "cfg.json: intStatsDataList[0].defaultCount: does not fit a 32-bit integer"},
        {"negative interval",
         Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S", "restoreInterval": -1}])"),
         "cfg.json: intStatsDataList[0].restoreInterval: must not be negative"},
        {"restoring without a limit",
         Manager(
             R"("intStatsDataList": [{"type": "Stamina", "key": "S", "restoreByTime": true, "restoreInterval": 5}])"),
         "cfg.json: intStatsDataList[0].restoreMaxValueType: a statistic that restores by time needs an integer limit"},
        {"limit is an on/off statistic",
         Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S", "restoreByTime": true,
                     "restoreMaxValueType": "VibrationMute"}],
                    "boolStatsDataList": [{"type": "VibrationMute", "key": "V"}])"),
         "cfg.json: intStatsDataList[0].restoreMaxValueType: VibrationMute is an on/off statistic, not an integer one"},
        {"misspelt record field",
         Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S", "restoreIntervall": 300}])"),
         "cfg.json: intStatsDataList[0].restoreIntervall: unknown field"},
        {"float default as text",
         Manager(R"("floatStatsDataList": [{"type": "BG_Vol", "key": "V", "defaultValue": "1.0"}])"),
         "cfg.json: floatStatsDataList[0].defaultValue: expected a number, got a text"},
        {"on/off default as number",
         Manager(R"("boolStatsDataList": [{"type": "Gift_Shown", "key": "G", "defaultValue": 1}])"),
         "cfg.json: boolStatsDataList[0].defaultValue: expected true or false, got an integer"},
        {"type listed twice", Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S"}],
                    "boolStatsDataList": [{"type": "Stamina", "key": "B"}])"),
         "cfg.json: boolStatsDataList[0].type: statistic Stamina is configured twice (also at cfg.json: "
         "intStatsDataList[0].type)"},
        {"save key used twice",
         Manager(R"("intStatsDataList": [{"type": "Stamina", "key": "S"}, {"type": "MaxStamina", "key": "S"}])"),
         "cfg.json: intStatsDataList[1].key: save key \"S\" is used twice (also at cfg.json: intStatsDataList[0].key)"},
        {"statistic on a date key", Manager(R"("boolStatsDataList": [{"type": "Gift_Shown", "key": "Last"}])"),
         "cfg.json: boolStatsDataList[0].key: save key \"Last\" is used twice (also at cfg.json: lastDateSaveKey)"},
    };
    // The message is searched for, not compared whole, so the error may say more, such as the
    // parser's own detail after "not valid JSON". Failures do not stop the loop, and the trace
    // tells which case they belong to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Two ways for reading to fail: a path where nothing exists and a path that exists but is a
// folder. Both have to end in StatsConfigError with the path in its text, not in a filesystem
// exception or an empty table.
TEST(StatsTableReaderTest, FilesThatCannotBeReadAreNamed) {
    test::TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "nothing.json";
    for (const std::filesystem::path& path : {missing, folder.Path()}) {
        try {
            StatsManager::FromJsonFile(path);
            // Records the failure without leaving the loop, so the second path is still tried.
            ADD_FAILURE() << "accepted " << path;
        } catch (const StatsConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(StatsData_Remote::FromJsonFile(missing), StatsConfigError);
}

}  // namespace
}  // namespace tx
