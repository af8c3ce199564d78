// The content check's view of a hide game: the shipped game passes, and each fault that would
// leave a phase unplayable or a part missing is reported with the template file and the place.
// The fixture is the shipped template with one thing broken at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/hide/HideGameContentCheck.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Path relative to the content root, used three ways: to read the shipped template, to place the
// broken copy in the temporary folder, and as the file name expected in each problem.
const char* const kFile = "Assets/MiniGames/Hide/Hide.template.json";

// Parses the file anew on each call, so what one case breaks cannot reach the next. A file that
// cannot be opened reads as empty input, and the parse throws.
Json Shipped() {
    std::ifstream in(std::filesystem::path(TANXUN_SOURCE_DIR) / "content" / kFile);
    return Json::parse(in);
}

// Writes the game into a temporary folder at the same relative path and runs the check with that
// folder as the content root, so the shipped template is never touched.
std::vector<ContentProblem> Check(const Json& game) {
    // Runs again for every case in the table, so the registration has to bear being repeated in
    // one process.
    RegisterGameTypes();
    test::TempFolder folder;
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check reads it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << game.dump(1);
    std::vector<ContentProblem> problems;
    HideGameContentCheck::Run(folder.Path(), problems);
    return problems;
}

// Returns a reference into the game, so a case edits the document itself. The expected paths
// starting with "components[0]" rest on the same position.
Json& Controller(Json& game) { return game["components"][0]; }
// Found by name, whereas the expected paths say "children[2]": moving this child within the
// template means changing those paths too.
Json& Kids(Json& game) {
    for (Json& child : game["children"])
        if (child["name"] == "Kids") return child;
    throw std::runtime_error("no Kids");
}

TEST(HideGameContentCheckTest, TheShippedGamePasses) {
    const std::vector<ContentProblem> problems = Check(Shipped());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().path << ": " << problems.front().message;
}

TEST(HideGameContentCheckTest, EachFaultIsReportedWithItsPlace) {
    // A case holds when one single problem has exactly this path and contains the text in says.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {"no phase", [](Json& g) { Controller(g)["gamePhases"] = Json::array(); }, "components[0].gamePhases",
         "has no phase"},
        {"a phase of no time", [](Json& g) { Controller(g)["gamePhases"][1]["phaseDuration"] = 0; },
         "components[0].gamePhases[1].phaseDuration", "at least one second"},
        {"more poses than the kids have", [](Json& g) { Controller(g)["gamePhases"][0]["phaseMaxIndex"] = 4; },
         "components[0].gamePhases[0].phaseMaxIndex", "allows 4 poses, but \"Kid1\" has 3"},
        {"a phase without hiding places",
         [](Json& g) { Controller(g)["gamePhases"][2]["phaseColliders"] = Json::array(); },
         "components[0].gamePhases[2].phaseColliders", "no hiding place"},
        {"a hiding place that is no collider",
         [](Json& g) { Controller(g)["gamePhases"][0]["phaseColliders"][1] = "Phases/Garden/Tree"; },
         "components[0].gamePhases[0].phaseColliders[1]", "has no polygon or box collider"},
        {"a hiding place of two points",
         [](Json& g) {
             // The outline is broken on the collider's own object, but the problem is expected at
             // the phase entry that refers to it.
             for (Json& phase : g["children"][0]["children"])
                 if (phase["name"] == "Kitchen")
                     phase["children"][1]["children"][0]["components"][0]["points"] = Json::array({{0, 0}, {1, 1}});
         },
         "components[0].gamePhases[2].phaseColliders[0]", "fewer than three points"},
        {"no character", [](Json& g) { Controller(g)["characters"] = Json::array(); }, "components[0].characters",
         "has no character"},
        {"a character without a sorting group", [](Json& g) { Kids(g)["children"][1]["components"].erase(0); },
         "children[2].children[1]", "no SortingGroup"},
        {"a pose without its outline",
         [](Json& g) { Kids(g)["children"][2]["children"][1]["components"] = Json::array(); },
         "children[2].children[2].children[1]", "no polygon collider"},
        {"a stacking onto itself",
         [](Json& g) {
             // Pairs that each begin with a string make a JSON object here, not an array: a
             // reference from the first kid to itself.
             Kids(g)["children"][0]["components"][1]["stackData"][0]["stackTarget"] = {
                 {"path", "Kids/Kid1"}, {"component", "HideGameCharacterController"}};
         },
         "children[2].children[0].stackData[0].stackTarget", "cannot stand on itself"},
        {"a stacking in a pose the kid lacks",
         [](Json& g) { Kids(g)["children"][1]["components"][1]["stackData"][1]["thisStarkIndex"] = 5; },
         "children[2].children[1].stackData[1].thisStarkIndex", "has no pose 5"},
        {"a stacking without its point",
         [](Json& g) { Kids(g)["children"][2]["components"][1]["stackData"][0].erase("stackPosTr"); },
         "children[2].children[2].stackData[0].stackPosTr", "no stacking point"},
        {"no seeker", [](Json& g) { Controller(g).erase("animItem"); }, "components[0].animItem",
         "the seeker is not given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json game = Shipped();
        c.breakIt(game);
        const std::vector<ContentProblem> problems = Check(game);
        // Stops the whole test, since front() below needs at least one problem.
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const ContentProblem& p : problems) {
            // Further problems besides the expected one are allowed, but each must name the
            // template file.
            EXPECT_EQ(p.file, kFile);
            if (p.path == c.path && p.message.find(c.says) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << problems.front().path << ": " << problems.front().message;
    }
}

}  // namespace
}  // namespace tx
