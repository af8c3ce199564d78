// The content check's view of a word guess game: what the game would log and leave out while it
// is played is reported before, with the template file and the place in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/wordguess/WordGuessContentCheck.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// The path of the game file relative to the content folder. Check writes the game to it and the
// fault cases compare each problem's file with this same string, so a problem has to name the file
// relative to the folder, with forward slashes.
const char* const kFile = "Assets/MiniGames/Word/Word.template.json";

// A sound game: the picture, the labels, the buttons, a pool character (its tile with a label)
// and an answer slot (where a tile goes), two questions.
Json Game() {
    // The three lists run side by side: entry i of each gives the picture, the pool and the answer
    // of question i. The first pool has six characters and holds the four of 画蛇添足, the second has
    // four and holds the three of 向日葵; the capacity cases rely on these lengths.
    Json controller = {{"$type", "WordGuessGameController"},
                       {"questionSprites", {"Assets/A.svg", "Assets/B.svg"}},
                       {"questionCharacters", {"画蛇添足龙点", "向日葵花"}},
                       {"answers", {"画蛇添足", "向日葵"}},
                       {"questionImage", {{"path", "Picture"}, {"component", "Image"}}},
                       {"questionIndexText", {{"path", "Progress"}, {"component", "Text"}}},
                       {"errorCounterText", {{"path", "Retries"}, {"component", "Text"}}},
                       {"backButton", {{"path", "Back"}, {"component", "Button"}}},
                       {"adButton", {{"path", "Ad"}, {"component", "Button"}}},
                       {"CharacterCellGo", "Pool/Char"},
                       {"AnswerCellGo", "Slots/Slot"}};
    // The braces around the type make "components" an array with one object in it; with one pair
    // fewer it would be the object itself.
    const auto with = [](const char* name, const char* type) {
        return Json{{"name", name}, {"components", {{{"$type", type}}}}};
    };
    // The order of the children matters: Pool is children[5] and Slots is children[6], and the
    // fault cases use these indexes both to break the game and in the paths they expect. Add a new
    // child after them, or change the indexes too.
    return {{"name", "Word"},
            {"components", {controller}},
            {"children",
             {with("Picture", "Image"),
              with("Progress", "Text"),
              with("Retries", "Text"),
              with("Back", "Button"),
              with("Ad", "Button"),
              {{"name", "Pool"},
               {"children",
                {{{"name", "Char"}, {"children", {{{"name", "Tile"}, {"children", {with("Label", "Text")}}}}}}}}},
              {{"name", "Slots"}, {"children", {{{"name", "Slot"}, {"children", {{{"name", "Place"}}}}}}}}}}};
}

// Runs the content check on one game, written as the only file of a fresh temporary folder, so
// that no case sees what another one wrote.
std::vector<ContentProblem> Check(const Json& game) {
    RegisterGameTypes();
    test::TempFolder folder;
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before Run reads it. The folders above it are made first because a stream does not create
    // them.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << game.dump(2);
    std::vector<ContentProblem> problems;
    WordGuessContentCheck::Run(folder.Path(), problems);
    return problems;
}

// Joins the problems one to a line for the message of a failed expectation.
std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

TEST(WordGuessContentCheck, ASoundGameHasNoProblems) {
    const auto problems = Check(Game());
    EXPECT_TRUE(problems.empty()) << All(problems);
}

// Each case breaks one thing in an otherwise sound game and expects exactly one problem, so a
// fault that sets off a second report fails too.
TEST(WordGuessContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    // The path has to match in full, while the message is only a part of the reported text.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
        std::string message;
    };
    // Makes a change that sets one field of the controller. A field the sound game does not give,
    // such as slotCapacity, is added. The value is captured by copy, as the change runs only
    // later, in the loop.
    const auto field = [](const char* name, Json value) {
        return [name, value](Json& g) { g["components"][0][name] = value; };
    };
    const std::string at = "components[0].";
    // The limits are picked so that one question breaks them: with slotCapacity 3 the four
    // characters of 画蛇添足 do not fit but the three of 向日葵 do, and with poolCapacity 5 the pool of
    // six is too large while the pool of four fits.
    const std::vector<Case> cases = {
        {"lists of different lengths", field("answers", {"画蛇添足", "向日葵", "井底之蛙"}), at + "answers",
         "questionSprites has 2 entries, questionCharacters 2 and answers 3"},
        {"a pool lacking a character of its answer", field("questionCharacters", {"画蛇添龙点", "向日葵花"}),
         at + "questionCharacters[0]", "lacks \"足\" of its answer \"画蛇添足\""},
        {"an answer longer than the slots", field("slotCapacity", 3), at + "answers[0]",
         "has 4 characters, but the answer row has room for 3"},
        {"a pool larger than its grid", field("poolCapacity", 5), at + "questionCharacters[0]",
         "has 6 characters, but the pool has room for 5"},
        {"a blank picture", field("questionSprites", {"Assets/A.svg", ""}), at + "questionSprites[1]",
         "question 2 has no picture"},
        {"no retries label", [](Json& g) { g["components"][0].erase("errorCounterText"); }, at + "errorCounterText",
         "the retries label is not given"},
        {"no slot template", field("AnswerCellGo", nullptr), at + "AnswerCellGo", "no answer slot template"},
        {"a pool character without its tile", [](Json& g) { g["children"][5]["children"][0].erase("children"); },
         "children[5].children[0]", "has no child (the tile that moves"},
        {"a tile without a label", [](Json& g) { g["children"][5]["children"][0]["children"][0].erase("children"); },
         "children[5].children[0].children[0]", "has no text label"},
        {"a slot without a place for the tile", [](Json& g) { g["children"][6]["children"][0].erase("children"); },
         "children[6].children[0]", "the answer slot template \"Slot\" has no child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json game = Game();
        c.breakIt(game);
        const auto problems = Check(game);
        // An ASSERT, because the lines below read problems[0]. It ends the whole test, so the
        // cases after a failed one do not run.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        // The quotes are part of what is looked for: the message has to give the root's name as
        // "Word".
        EXPECT_NE(problems[0].message.find("\"Word\""), std::string::npos) << "the game is not named";
    }
}

}  // namespace
}  // namespace tx
