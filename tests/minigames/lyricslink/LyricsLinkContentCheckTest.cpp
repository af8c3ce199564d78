// The content check's view of a lyrics link game: what the game would log while it is played is
// reported before, with the template file and the place in it; and how a clip's name is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/lyricslink/LyricsLinkContentCheck.h"
#include "minigames/lyricslink/LyricsLinkFragments.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Writes lyrics link games as template files into a temporary folder and checks what the content
// check reports about them. Game() builds a sound one as JSON, a test changes it, and Check()
// saves it under this path, runs the check and hands back the problems. The sound game must give
// none; each broken one must give exactly one, with the right file, place and message. A separate
// test covers how a clip's name is split into a pair number and a text.
const char* const kFile = "Assets/MiniGames/Link/Link.template.json";

// Makes a clip key from a bare name. The name carries the data, so "1白日依山尽" stands for pair 1 with
// that text; no such sound file is written to the folder.
std::string Clip(const std::string& name) { return "Assets/MiniGames/Link/" + name + ".wav"; }

// A sound game: two pairs and a right decoy, two colours, the cell templates (an image with a
// label below), the right column, the line template and the back button.
Json Game() {
    // Left holds pairs 1 and 2, right holds 2, 7 and 1: partners are matched by number, not by
    // position, and 7 has none. That makes two linkable pairs, and there must be just as many
    // colours.
    Json controller = {{"$type", "LyricsLinkGameController"},
                       {"leftCellGo", "Left/Cell"},
                       {"rightCellGo", "Right/Cell"},
                       {"rightRoot", {{"path", "Right"}, {"component", "RectTransform"}}},
                       {"leftAudioClip", {Clip("1白日依山尽"), Clip("2举头望明月")}},
                       {"rightAudioClip", {Clip("2低头思故乡"), Clip("7疑是地上霜"), Clip("1黄河入海流")}},
                       {"linkColors", {"#FFA94D", "#5DB7E0"}},
                       {"linkLineInstance", {{"path", "Lines/Line"}, {"component", "LineGraphic"}}},
                       {"backButton", {{"path", "Back"}, {"component", "Button"}}}};
    // Makes an object with a single component. The braces matter to the JSON library: a list of
    // name and value pairs becomes an object, and the extra pair around it makes the array of
    // components.
    const auto with = [](const char* name, const char* type) {
        return Json{{"name", name}, {"components", {{{"$type", type}}}}};
    };
    const auto column = [&](const char* name) {
        Json cell = with("Cell", "Image");
        cell["children"] = {with("Text", "Text")};
        return Json{{"name", name}, {"components", {{{"$type", "RectTransform"}}}}, {"children", {cell}}};
    };
    // The order of the children is part of the expected paths below: 0 is Back, 1 Left, 2 Right
    // and 3 Lines, so "children[2].children[0]" is the right cell.
    return {{"name", "Link"},
            {"components", {controller}},
            {"children",
             {with("Back", "Button"),
              column("Left"),
              column("Right"),
              {{"name", "Lines"}, {"children", {with("Line", "LineGraphic")}}}}}};
}

std::vector<ContentProblem> Check(const Json& game) {
    // The types have to be known before the check reads the "$type" names. This runs again on
    // every call, many times within one test.
    RegisterGameTypes();
    test::TempFolder folder;
    // The folders come first, since opening a file for writing does not create them.
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the check opens it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << game.dump(2);
    std::vector<ContentProblem> problems;
    LyricsLinkContentCheck::Run(folder.Path(), problems);
    // The temporary folder does not outlive this call, so callers have just the problems to look
    // at, not the file.
    return problems;
}

// Puts one problem on a line for the failure messages, so a wrong count shows which problems were
// found.
std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

TEST(LyricsLinkContentCheck, AClipsNameGivesItsPairNumberAndItsText) {
    struct Case {
        const char* key;
        // Empty when the name has no number or one that does not fit: 99999999999 is above the
        // 32-bit limit of 2147483647. The text is read all the same, 处处 in that case. A leading
        // zero is dropped, so 03 is 3.
        std::optional<std::int32_t> pair;
        const char* text;
    };
    const Case cases[] = {
        {"Assets/A/1白日依山尽.wav", 1, "白日依山尽"},
        {"Assets/A/白日依山尽12.wav", 12, "白日依山尽"},  // the first runs, wherever they are
        {"Assets/A/03春眠不觉晓 上.ogg", 3, "春眠不觉晓 上"},
        {"Assets/A/2举头4望.wav", 2, "举头"},
        {"Assets/A.B/5低头.wav", 5, "低头"},  // a dot in a folder is not the extension's
        {"Assets/A/春眠不觉晓.wav", std::nullopt, "春眠不觉晓"},
        {"Assets/A/42.wav", 42, ""},
        {"Assets/A/99999999999处处.wav", std::nullopt, "处处"},  // too large to read
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const LyricsFragment f = LyricsFragment::Of(c.key);
        EXPECT_EQ(f.pair, c.pair);
        EXPECT_EQ(f.text, c.text);
    }
    // The extension is looked for in the file name alone; cutting at the first dot of the key
    // would stop inside the folder "A.B".
    EXPECT_EQ(LyricsFragment::ClipName("Assets/A.B/5低头.wav"), "5低头");
}

TEST(LyricsLinkContentCheck, ASoundGameHasNoProblems) {
    const auto problems = Check(Game());
    EXPECT_TRUE(problems.empty()) << All(problems);
    // A decoy on the left (no partner on the right) is no linkable pair: it needs no colour.
    Json decoy = Game();
    // The left side now has three fragments, but 9 has no partner on the right, so the count stays
    // at two pairs for two colours.
    decoy["components"][0]["leftAudioClip"].push_back(Clip("9床前明月光"));
    const auto withDecoy = Check(decoy);
    EXPECT_TRUE(withDecoy.empty()) << All(withDecoy);
}

TEST(LyricsLinkContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
        std::string message;
    };
    const auto field = [](const char* name, Json value) {
        // Name and value are captured by copy, because the function is kept in the table and
        // called later. A null value leaves the field in place with nothing in it, while the cases
        // that call erase remove the field.
        return [name, value](Json& g) { g["components"][0][name] = value; };
    };
    const std::string at = "components[0].";
    // Each case has to cause one fault and no second one. The numberless clip and the empty key
    // take the place of decoy 7, so two pairs remain for two colours; the clip "2" still has its
    // number and its partner. With nothing linkable, the missing partners are reported and the two
    // spare colours are not.
    const std::vector<Case> cases = {
        {"more colours than pairs", field("linkColors", {"#FFA94D", "#5DB7E0", "#86C95A"}), at + "linkColors",
         "3 link colours for 2 linkable pairs: 1 colour could never be used, so the level would never finish"},
        {"fewer colours than pairs", field("linkColors", {"#FFA94D"}), at + "linkColors",
         "1 link colour for 2 linkable pairs: the level finishes after 1 link and 1 pair stays unlinked"},
        {"no colours", [](Json& g) { g["components"][0].erase("linkColors"); }, at + "linkColors",
         "0 link colours for 2 linkable pairs"},
        {"a clip without a pair number",
         field("rightAudioClip", {Clip("2低头思故乡"), Clip("疑是地上霜"), Clip("1黄河入海流")}),
         at + "rightAudioClip[1]", "the clip \"疑是地上霜\" has no pair number"},
        {"a clip without text", field("leftAudioClip", {Clip("1白日依山尽"), Clip("2")}), at + "leftAudioClip[1]",
         "the clip \"2\" has no text"},
        {"a pair number twice on the left", field("leftAudioClip", {Clip("1白日依山尽"), Clip("1举头望明月")}),
         at + "leftAudioClip[1]", "has pair number 1, and so has entry 0 (\"1白日依山尽\")"},
        {"an empty clip key", field("rightAudioClip", {Clip("2低头思故乡"), "", Clip("1黄河入海流")}),
         at + "rightAudioClip[1]", "an empty clip key"},
        {"nothing linkable", field("rightAudioClip", {Clip("7疑是地上霜")}), at + "leftAudioClip",
         "no left fragment has a partner"},
        {"no left cell template", field("leftCellGo", nullptr), at + "leftCellGo", "no left cell template"},
        {"a right cell without an image",
         [](Json& g) { g["children"][2]["children"][0]["components"] = Json::array(); }, "children[2].children[0]",
         "the right cell template \"Cell\" has no Image"},
        {"a left cell without a label", [](Json& g) { g["children"][1]["children"][0].erase("children"); },
         "children[1].children[0]", "the left cell template \"Cell\" has no text label"},
        {"no right column", [](Json& g) { g["components"][0].erase("rightRoot"); }, at + "rightRoot",
         "the right column's layout root is not given"},
        {"no line template", field("linkLineInstance", nullptr), at + "linkLineInstance", "no link line template"},
        {"a line template that is no line",
         [](Json& g) {
             // The reference becomes a bare path as well, because the old one asks for a
             // LineGraphic, which the object loses on the next line. The object is then still
             // found, and the fault is placed at it.
             g["components"][0]["linkLineInstance"] = "Lines/Line";
             g["children"][3]["children"][0]["components"][0]["$type"] = "Image";
         },
         "children[3].children[0]", "the link line template \"Line\" has no LineGraphic"},
        {"no back button", [](Json& g) { g["components"][0].erase("backButton"); }, at + "backButton",
         "the back button is not given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json game = Game();
        c.breakIt(game);
        const auto problems = Check(game);
        // An assertion and not an expectation, since problems[0] is read below. It ends the whole
        // test, so the cases after a wrong count are not run.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        // "Link" in quotes is the name of the root object; the message must carry it besides the
        // file and the path.
        EXPECT_NE(problems[0].message.find("\"Link\""), std::string::npos) << "the game is not named";
    }
}

}  // namespace
}  // namespace tx
