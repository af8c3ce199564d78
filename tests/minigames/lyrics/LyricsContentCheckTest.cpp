// The content check's view of a lyrics game: what would make the level unwinnable or show wrong
// is reported before it is played, with the template file and the place in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/lyrics/LyricsContentCheck.h"
#include "minigames/lyrics/LyricsGrid.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Check writes the game under this path inside its temporary folder, and the problems must name
// the file by the same relative path.
const char* const kFile = "Assets/MiniGames/Poem/Poem.template.json";

// A sound game, 5 cells a row:   白 日 依 山 尽 / 黄 - 河 入 海 / 流 欲 穷 千 里 / 目 更 上 一 层,
// lines 白日, 山尽海 (a bend), 千里.
Json Game() {
    // Twenty characters at 5 a row give four full rows, and "-" marks the empty cell at row 2,
    // column 2. The "1" in 白日1.wav is not part of the line, which is just 白日.
    Json controller = {{"$type", "LyricsGameController"},
                       {"lyricsCharacters", "白日依山尽黄-河入海流欲穷千里目更上一层"},
                       {"charactersInLine", 5},
                       {"lyricsClips", {"Assets/L/白日1.wav", "Assets/L/山尽海.wav", "Assets/L/千里.wav"}},
                       {"cellColorSprites", {"Assets/L/Gold.svg", "Assets/L/Sky.svg"}},
                       {"cellInstance", {{"path", "Grid/Cell"}, {"component", "LyricsCellController"}}}};
    // The cell needs both the Image and a Text below it; two of the fault cases each take one of
    // them away.
    Json cell = {{"name", "Cell"},
                 {"components", {{{"$type", "Image"}}, {{"$type", "LyricsCellController"}}}},
                 {"children", {{{"name", "Label"}, {"components", {{{"$type", "Text"}}}}}}}};
    Json hidden = {{"name", "Note"}, {"active", false}};  // switched off: takes no place
    // constraintCount has to agree with charactersInLine above, or the layout would break the rows
    // at other places than the path search does.
    Json grid = {
        {"name", "Grid"},
        {"components", {{{"$type", "GridLayoutGroup"}, {"constraint", "FixedColumnCount"}, {"constraintCount", 5}}}},
        {"children", {cell, hidden}}};
    // Braces round a single object make a JSON array of one, so the controller is components[0]
    // and the grid children[0]. The expected paths below rest on these positions.
    return {{"name", "Poem"}, {"components", {controller}}, {"children", {grid}}};
}

std::vector<ContentProblem> Check(const Json& game) {
    RegisterGameTypes();
    test::TempFolder folder;
    // An ofstream creates no folders, so the parents of the file must exist first.
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before Run reads it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << game.dump(2);
    std::vector<ContentProblem> problems;
    LyricsContentCheck::Run(folder.Path(), problems);
    return problems;
}

std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

// The baseline for the fault table: since the unchanged game gives no problem, a problem found
// there comes from that case's one change.
TEST(LyricsContentCheck, ASoundGameHasNoProblems) {
    const auto problems = Check(Game());
    EXPECT_TRUE(problems.empty()) << All(problems);
}

TEST(LyricsContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
        std::string message;
    };
    // Returns a change that replaces one field of the controller. The closure keeps its own copy
    // of the value, because it runs only later, in the loop.
    const auto field = [](const char* name, Json value) {
        return [name, value](Json& g) { g["components"][0][name] = value; };
    };
    const std::string at = "components[0].";
    // Paths count from 0 but the messages count lines, rows and characters from 1: the space after
    // three full rows of 5 is character 16. Cells that follow each other in the text need not
    // touch: 尽 (4) ends row 1 and 黄 (5) starts row 2.
    const std::vector<Case> cases = {
        {"no cell in a row", field("charactersInLine", 0), at + "charactersInLine", "charactersInLine is 0"},
        {"no colour for found lines", field("cellColorSprites", Json::array()), at + "cellColorSprites",
         "there is no sprite for found lines"},
        {"a blank colour", field("cellColorSprites", {"Assets/L/Gold.svg", " "}), at + "cellColorSprites[1]",
         "a blank sprite key"},
        {"no line", field("lyricsClips", Json::array()), at + "lyricsClips", "there is no line to find"},
        {"a clip whose name holds no line", field("lyricsClips", {"Assets/L/白日1.wav", "Assets/L/2024.wav"}),
         at + "lyricsClips[1]", "the clip \"Assets/L/2024.wav\" has no line in its file name"},
        {"the empty grid", field("lyricsCharacters", " \n "), at + "lyricsCharacters", "the grid is empty"},
        {"white space inside the grid", field("lyricsCharacters", "白日依山尽黄-河入海流欲穷千里 目更上一层"),
         at + "lyricsCharacters", "white space inside it (character 16)"},
        {"a line no path spells (a diagonal)", field("lyricsClips", {"Assets/L/白日.wav", "Assets/L/日河.wav"}),
         at + "lyricsClips[1]", "line 2 \"日河\" cannot be traced: no path"},
        {"a line across the end of a row", field("lyricsClips", {"Assets/L/尽黄.wav"}), at + "lyricsClips[0]",
         "line 1 \"尽黄\" cannot be traced: no path"},
        {"a line through the empty cell", field("lyricsClips", {"Assets/L/日-河.wav"}), at + "lyricsClips[0]",
         "cannot be traced: no path"},
        {"a line whose cells an earlier one takes", field("lyricsClips", {"Assets/L/白日.wav", "Assets/L/日依.wav"}),
         at + "lyricsClips[1]", "line 2 \"日依\" cannot be traced once the lines before it are found"},
        {"a line an earlier one can block",
         [](Json& g) {
             // The second 日 stands at index 5, below 白 (0), so 白日 can be traced as 0, 1 or as 0,
             // 5. Only the 日 at 1 touches 依 (2): the level can be won by the second way, but the
             // first leaves 日依 without a path.
             g["components"][0]["lyricsCharacters"] = "白日依山尽日-河入海流欲穷千里目更上一层";
             g["components"][0]["lyricsClips"] = {"Assets/L/白日.wav", "Assets/L/日依.wav"};
         },
         at + "lyricsClips[1]",
         "line 2 \"日依\" can be made impossible: when line 1 \"白日\" is traced through row 1 column 1, row 1 "
         "column 2, no path is left for it"},
        {"no template cell", field("cellInstance", nullptr), at + "cellInstance", "no template cell"},
        {"a cell without a label", [](Json& g) { g["children"][0]["children"][0].erase("children"); },
         "children[0].children[0]", "has no text label"},
        {"a cell without an image", [](Json& g) { g["children"][0]["children"][0]["components"].erase(0); },
         "children[0].children[0]", "has no image"},
        {"a grid layout of another width", [](Json& g) { g["children"][0]["components"][0]["constraintCount"] = 6; },
         "children[0]", "shows 6 cells a row, but charactersInLine is 5"},
        {"a grid layout filling columns first",
         [](Json& g) { g["children"][0]["components"][0]["startAxis"] = "Vertical"; }, "children[0]",
         "fills its columns first"},
        {"another object in the grid",
         [](Json& g) {
             // The new object is children[2] because the switched-off Note still counts as
             // children[1], though it takes no place in the layout.
             g["children"][0]["children"].push_back({{"name", "Frame"}});
         },
         "children[0].children[2]", "\"Frame\" sits in the grid layout \"Grid\" beside the template cell"},
        {"a grid layout that fits what it can", [](Json& g) { g["children"][0]["components"][0].erase("constraint"); },
         "children[0]", "shows as many cells as fit a row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh sound game, so changes do not pile up.
        Json game = Game();
        c.breakIt(game);
        const auto problems = Check(game);
        // Exactly one problem is wanted: a fault such as zero cells a row must not also bring
        // follow-up reports about its lines. The assertion also guards the problems[0] reads
        // below.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        EXPECT_NE(problems[0].message.find("\"Poem\""), std::string::npos) << "the game is not named";
    }
}

TEST(LyricsContentCheck, AShortLastRowIsARowLikeTheOthers) {
    // 12 cells, 5 a row: the last row holds 流 欲; 海 (9) has nothing below it, 入 (8) neither.
    Json game = Game();
    game["components"][0]["lyricsCharacters"] = "白日依山尽黄-河入海流欲";
    // 黄 (5) goes down to 流 (10) and right to 欲 (11), so the path enters the short row; 入海 is 8, 9.
    game["components"][0]["lyricsClips"] = {"Assets/L/黄流欲.wav", "Assets/L/入海.wav"};
    EXPECT_TRUE(Check(game).empty()) << All(Check(game));
    game["components"][0]["lyricsClips"] = {"Assets/L/海流.wav"};  // 9 and 10 are not neighbours
    EXPECT_EQ(Check(game).size(), 1u) << All(Check(game));
}

TEST(LyricsGridTest, TheSearchFindsAWayThroughDuplicatesAndGivesUpOnAHugeOne) {
    // 明 月 明 / 光 - -: the first line must take the right-hand 明 so that 明光 is left a 明.
    const std::vector<std::string> cells = LyricsGrid::Cells("明月明光--");
    // Taking the left 明 (0) for 明月 would leave 明 (2), which has only an empty cell below it. The
    // search has to go back on that choice to find 2, 1 and then 0, 3.
    const auto way = LyricsGrid::Solve(cells, 3, {"明月", "明光"});
    ASSERT_TRUE(way);
    EXPECT_EQ(*way, (std::vector<std::vector<std::size_t>>{{2, 1}, {0, 3}}));
    EXPECT_FALSE(LyricsGrid::Solve(cells, 3, {"明月", "明光", "明月"})) << "月 is taken";

    // A grid of one character and long lines of it: too many ways to try.
    std::string same;
    for (int i = 0; i < 64; ++i) same += "甲";
    // Six lines of ten need 60 of the 64 cells, so a mere count of characters cannot rule them
    // out. The search has to give up by itself, and that is reported as one problem of the grid,
    // not one for each line.
    const std::vector<std::string> lines(6, "Assets/L/甲甲甲甲甲甲甲甲甲甲.wav");
    const auto huge = LyricsGrid::Check(same, 8, lines, {"Assets/L/Gold.svg"});
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].field, "lyricsCharacters");
    EXPECT_NE(huge[0].message.find("too many ways"), std::string::npos) << huge[0].message;
}

}  // namespace
}  // namespace tx
