// The content check's view of a dodge game: what the game would log or play badly is reported
// before play, with the template file and the place in it; the shipped game has no fault.
#include "minigames/dodge/DodgeContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Relative to the content folder. The same string places the test's file and is the file name
// expected in each problem.
const char* const kFile = "Assets/MiniGames/Run/Run.template.json";

// The pair of numbers stays a JSON array, while the outer pair, which begins with a string, makes
// an object with the key "position".
Json At(float x, float y) { return {{"position", {x, y}}}; }

// A sound game: a 10 × 15 field, the player, one wave of each kind.
Json Game() {
    // References such as "Left" or "Threats/Chaser" are names or paths of objects in the tree
    // built below, so renaming one side breaks the other. enemyData1 is a single object, whereas
    // enemyData2, enemyData3 and customEnemies are arrays; the fault helpers have to allow for
    // both. The values satisfy the check together: 2 lanes have 2 points at each end, and the
    // first wave of 1 fits into them.
    Json controller = {
        {"$type", "DodgeGameController"},
        {"player", {{"path", "Player"}, {"component", "Rigidbody2D"}}},
        {"left", "Left"},
        {"right", "Right"},
        {"up", "Up"},
        {"down", "Down"},
        {"timer", 30},
        {"enemyPosRange", {3, 5}},
        {"enemyData1",
         {{"startTime", 1},
          {"endTime", 10},
          {"enemy", "Threats/Chaser"},
          {"enemyText", Json::array({{{"ID", "闹钟"}}})}}},
        {"enemyData2",
         {{{"startTime", 1},
           {"endTime", 10},
           {"enemy", "Threats/Runner"},
           {"length", 2},
           {"initEnemyCount", 1},
           {"startPosRoot", "Starts"},
           {"endPosRoot", "Ends"},
           {"enemyInterval", 1},
           {"enemySpeed", 4},
           {"enemyText", Json::array({{{"ID", "作业"}}})}}}},
        {"enemyData3",
         {{{"startTime", 2},
           {"fireCount", 3},
           {"enemy", "Threats/Spark"},
           {"startPos", "Muzzle"},
           {"endPos", "Aim"},
           {"enemyText", Json::array({{{"ID", "闹钟响了"}}})}}}},
        {"customEnemies", {{{"startTime", 5}, {"root", "Jam"}}}},
    };
    // Builds one node of the template. Its components carry nothing but their $type, so every
    // other setting is left out.
    const auto object = [](const char* name, Json at, std::vector<const char*> types, Json children = Json::array()) {
        Json components = Json::array();
        for (const char* t : types) components.push_back({{"$type", t}});
        return Json{{"name", name}, {"transform", at}, {"components", components}, {"children", children}};
    };
    // Two children, one for each lane of enemyData2, whose length is 2.
    const auto points = [&](const char* name) {
        return object(name, At(0, 0), {}, {object("A", At(6, 1), {}), object("B", At(6, 3), {})});
    };
    // The fault cases reach objects by index, so the order of children and components matters: 1
    // is Right, 4 the player, 5 Threats (with Chaser 0, Runner 1, Spark 2), 6 Starts and 10 Jam.
    // Inserting an object earlier in the list shifts these numbers and makes a case break the
    // wrong object.
    return {
        {"name", "Run"},
        {"components", {controller}},
        {"children",
         {object("Left", At(-5, 0), {}), object("Right", At(5, 0), {}), object("Up", At(0, 7), {}),
          object("Down", At(0, -8), {}), object("Player", At(0, -5), {"WorldText", "Rigidbody2D", "CircleCollider2D"}),
          object("Threats", At(0, 0), {},
                 {object("Chaser", At(0, 0), {"WorldText", "CircleCollider2D"}),
                  object("Runner", At(0, 0), {"SpriteRenderer"}, {object("Label", At(0, 0), {"WorldText"})}),
                  object("Spark", At(0, 0), {"WorldText", "CircleCollider2D"})}),
          points("Starts"), points("Ends"), object("Muzzle", At(0, 6), {}), object("Aim", At(0, -8), {}),
          object("Jam", At(0, 0), {}, {object("Car", At(1, 1), {"BoxCollider2D"})})}}};
}

// Registers the game's types before the check runs. This happens again for each case, so
// registration has to bear repeated calls in one process.
std::vector<ContentProblem> Check(const std::filesystem::path& folder) {
    RegisterGameTypes();
    std::vector<ContentProblem> problems;
    DodgeContentCheck::Run(folder, problems);
    return problems;
}

// Writes the game as the only file of a fresh folder and checks that folder, which lives until the
// problems have been returned.
std::vector<ContentProblem> Check(const Json& game) {
    test::TempFolder folder;
    // An output stream does not create directories, so the parents of kFile must exist first.
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the check reads it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << game.dump(2);
    return Check(folder.Path());
}

// One problem per line, printed when an expectation about the number of problems fails.
std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

TEST(DodgeContentCheck, ASoundGameAndTheShippedOneHaveNoProblems) {
    const auto problems = Check(Game());
    EXPECT_TRUE(problems.empty()) << All(problems);
    // Runs the same check on the real content folder, so a fault in the shipped game fails this
    // test too.
    const auto shipped = Check(test::ShippedGameRun::ContentFolder());
    EXPECT_TRUE(shipped.empty()) << All(shipped);
}

// Starts each case from the sound game, applies one change and expects exactly one problem. A rule
// that also fires as a side effect of another fault therefore fails the test, as does a rule that
// stays silent.
TEST(DodgeContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
        std::string message;
    };
    // Replaces a field of the controller. A value of nullptr writes JSON null and leaves the key
    // in place. Name and value are captured by copy because the returned function runs long after
    // the arguments are gone.
    const auto field = [](const std::string& name, Json value) {
        return [name, value](Json& g) { g["components"][0][name] = value; };
    };
    // Changes one field of a wave inside the named list. A key that is absent is added, as with
    // moveSpeed, which the sound game leaves out.
    const auto in = [](const char* list, std::size_t i, const std::string& name, Json value) {
        return [=](Json& g) {
            // enemyData1 is a plain object, so the index is ignored for it; for an array, entry i
            // is changed.
            Json& c = g["components"][0][list];
            (c.is_array() ? c[i] : c)[name] = value;
        };
    };
    const std::string at = "components[0]";
    // Most faults sit just past a limit of the sound game. Moving the right border to -4.5 with
    // the left at -5 leaves a width of 0.5; an end time of 0.5 lies before the start at 1; erasing
    // one of two start points leaves 1 for 2 lanes; a first wave of 3 exceeds those 2 lanes. The
    // expected path names the controller field or the object at fault, depending on where the
    // problem is reported.
    const std::vector<Case> cases = {
        {"no player", field("player", nullptr), at + ".player", "no player"},
        {"a player without a body", [](Json& g) { g["children"][4]["components"].erase(1); }, "children[4]",
         "has no Rigidbody2D"},
        {"a missing border", field("up", nullptr), at + ".up", "the up border is not given"},
        {"a field with no room", [](Json& g) { g["children"][1]["transform"] = At(-4.5f, 0); }, at,
         "leaves no room inside its margin"},
        {"a field too small for the chasers", field("enemyPosRange", {6, 4}), at + ".enemyPosRange",
         "has no such place around its middle"},
        {"chasers that end before they start", in("enemyData1", 0, "endTime", 0.5), at + ".enemyData1.endTime",
         "is not after the start"},
        {"a chaser template without a collider",
         [](Json& g) { g["children"][5]["children"][0]["components"].erase(1); }, "children[5].children[0]",
         "has no 2D collider"},
        {"fewer lane points than lanes", [](Json& g) { g["children"][6]["children"].erase(1); },
         at + ".enemyData2[0].startPosRoot", "\"Starts\" has 1 points for 2 lanes"},
        {"a first wave larger than the lanes", in("enemyData2", 0, "initEnemyCount", 3),
         at + ".enemyData2[0].initEnemyCount", "larger than its 2 lanes"},
        {"lanes that cannot come back in time", in("enemyData2", 0, "enemyInterval", 0.2),
         at + ".enemyData2[0].enemyInterval", "before they come back"},
        {"a runner without a word", [](Json& g) { g["children"][5]["children"][1]["children"] = Json::array(); },
         "children[5].children[1]", "has no WorldText"},
        {"a blank threat text", in("enemyData2", 0, "enemyText", Json::array({{{"ID", ""}}})),
         at + ".enemyData2[0].enemyText", "a text is blank"},
        {"a fan without a muzzle", in("enemyData3", 0, "startPos", nullptr), at + ".enemyData3[0].startPos",
         "startPos is not given"},
        {"a fan with no volleys", in("enemyData3", 0, "fireCount", 0), at + ".enemyData3[0].fireCount", "no volleys"},
        {"a speed of zero", in("enemyData3", 0, "moveSpeed", 0), at + ".enemyData3[0].moveSpeed",
         "moveSpeed is 0; it must be above 0"},
        {"an obstacle group with no collider",
         [](Json& g) { g["children"][10]["children"][0]["components"] = Json::array(); }, at + ".customEnemies[0].root",
         "has no 2D collider below it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so the faults do not add up.
        Json game = Game();
        c.breakIt(game);
        const auto problems = Check(game);
        // Stops the test when the count is wrong, because the lines below read problems[0], which
        // would not exist in an empty list.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        // Only a fragment of the message has to appear, while file and path above must match
        // exactly.
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        // "Run" in quotes is the name of the template's root object, and every message must
        // contain it.
        EXPECT_NE(problems[0].message.find("\"Run\""), std::string::npos) << "the game is not named";
    }
}

}  // namespace
}  // namespace tx
