// The content check's view of an exam paper: what the game would log and play around is
// reported before play, with the template file and the place in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/exam/ExamGameContentCheck.h"
#include "platform/content/ContentValidator.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Path below the content root: the tests write the paper to this place in a temporary folder, and
// a reported problem must carry exactly this text as its file.
const char* const kFile = "Assets/MiniGames/Paper/Paper.template.json";

// Paths start below the paper's root object, so a reference reads "Sheet/S0" and not
// "Paper/Sheet/S0".
Json Ref(const std::string& path, const char* component) { return {{"path", path}, {"component", component}}; }

// An answer "A<n>" of `group` with every part and sprite.
Json Answer(int n, int group) {
    // Ties the answer to the tree Paper() builds: the references hold only while the answer is a
    // child of "Sheet" and keeps the name A<n>.
    const std::string p = "Sheet/A" + std::to_string(n);
    // Even numbers are right answers, so A2 and A4 are right and A1 and A3 wrong. The script is
    // the only component of its object, which is why the fault cases reach it as components[0].
    Json cell = {{"$type", "ExamGameCellScript"},
                 {"correctResult", n % 2 == 0},
                 {"groupIndex", group},
                 {"clickArea", Ref(p + "/Area", "Image")},
                 {"resultImage", Ref(p + "/Mark", "Image")},
                 {"conclusionImage", Ref(p + "/Verdict", "Image")},
                 {"correctButton", Ref(p + "/Right", "Button")},
                 {"wrongButton", Ref(p + "/Wrong", "Button")},
                 {"resultCorrectSp", "Assets/R.svg"},
                 {"resultWrongSp", "Assets/W.svg"},
                 {"conclusionCorrectSp", "Assets/VR.svg"},
                 {"conclusionWrongSp", "Assets/VW.svg"}};
    // The innermost braces make one key and value, the next an object of it, the outer ones an
    // array; with a pair fewer, "components" would be an object instead of a list.
    const auto part = [](const char* name, const char* type) {
        return Json{{"name", name}, {"components", {{{"$type", type}}}}};
    };
    // The five child names repeat the ends of the reference paths above; renaming one means
    // changing both.
    return {{"name", "A" + std::to_string(n)},
            {"components", {cell}},
            {"children",
             {part("Area", "Image"), part("Mark", "Image"), part("Verdict", "Image"), part("Right", "Button"),
              part("Wrong", "Button")}}};
}

// A sound paper: two groups of two answers, the labels, the buttons and the scroll view.
Json Paper() {
    // The place in scoreText is the group number: S0 serves group 0 and S1 group 1, so the
    // groupIndex of an answer must be 0 or 1 here.
    Json controller = {{"$type", "ExamGameController"},
                       {"scoreText", {Ref("Sheet/S0", "Text"), Ref("Sheet/S1", "Text")}},
                       {"totalText", Ref("Sheet/Total", "Text")},
                       {"submitButton", Ref("Submit", "Button")},
                       {"tipButton", Ref("Tip", "Button")},
                       {"backButton", Ref("Back", "Button")},
                       {"sr", Ref("", "ScrollRect")}};
    const auto with = [](const char* name, const char* type) {
        return Json{{"name", name}, {"components", {{{"$type", type}}}}};
    };
    // Order matters to the tests below: the controller is components[1], and the three labels come
    // before the answers in the sheet, so A1 sits at children[3] and A4 at children[6].
    return {{"name", "Paper"},
            {"components", {{{"$type", "ScrollRect"}}, controller}},
            {"children",
             {{{"name", "Sheet"},
               {"children",
                {with("S0", "Text"), with("S1", "Text"), with("Total", "Text"), Answer(1, 0), Answer(2, 0),
                 Answer(3, 1), Answer(4, 1)}}},
              with("Submit", "Button"),
              with("Tip", "Button"),
              with("Back", "Button")}}};
}

// Writes the paper into a fresh temporary folder and runs only the exam check on it. Types are
// registered on every call, so each test can run alone.
std::vector<ContentProblem> Check(const Json& paper) {
    RegisterGameTypes();
    test::TempFolder folder;
    // An output stream creates no folders; without this the file would not open and the check
    // would find no paper.
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // check reads it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << paper.dump(2);
    std::vector<ContentProblem> problems;
    ExamGameContentCheck::Run(folder.Path(), problems);
    return problems;
}

// Joins the problems into the text a failed expectation prints.
std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

// The baseline for the fault cases: they expect exactly one problem, which means something only if
// the untouched paper has none.
TEST(ExamGameContentCheck, ASoundPaperAndTheShippedContentHaveNoProblems) {
    const auto problems = Check(Paper());
    EXPECT_TRUE(problems.empty()) << All(problems);
    RegisterGameTypes();
    std::vector<ContentProblem> shipped;
    ExamGameContentCheck::Run(test::ShippedGameRun::ContentFolder(), shipped);
    EXPECT_TRUE(shipped.empty()) << All(shipped);
}

TEST(ExamGameContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    // One fault: breakIt edits a sound paper in place, path must match the reported place exactly,
    // and message need only occur somewhere in the reported text.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
        std::string message;
    };
    // The explicit Json& matters: with a deduced return type the lambda would hand back a copy,
    // and the edits would never reach the paper.
    const auto controller = [](Json& p) -> Json& { return p["components"][1]; };
    // Counts answers from 0 past the three labels: i = 1 gives children[4], which is A2, the same
    // object the cell path below names.
    const auto answer = [](Json& p, int i) -> Json& { return p["children"][0]["children"][3 + i]; };
    const std::string at = "components[1].";
    const std::string cell = "children[0].children[4].components[0]";
    // Faults are chosen to stay single. Moving A2 out of group 0 leaves A1 there, so that group
    // still has an answer, and the extra label points at the existing Total text, so only its
    // missing answers are at fault.
    const std::vector<Case> cases = {
        {"a group beyond the labels", [&](Json& p) { answer(p, 1)["components"][0]["groupIndex"] = 2; },
         cell + ".groupIndex", "\"Sheet/A2\" is in group 2, which names no subtotal label (scoreText has 2)"},
        {"a negative group", [&](Json& p) { answer(p, 1)["components"][0]["groupIndex"] = -1; }, cell + ".groupIndex",
         "is in group -1"},
        {"a label whose group has no answer",
         [&](Json& p) { controller(p)["scoreText"].push_back(Ref("Sheet/Total", "Text")); }, at + "scoreText[2]",
         "group 2 has no answer, so its subtotal never shows"},
        {"a paper without answers",
         [](Json& p) {
             // Cuts from index 3 on, keeping S0, S1 and Total so that the controller's references
             // still resolve. One problem is expected for the whole paper, not one more for each
             // label.
             Json& sheet = p["children"][0]["children"];
             sheet.erase(sheet.begin() + 3, sheet.end());
         },
         "components[1]", "the paper has no answer to grade"},
        {"no total label", [&](Json& p) { controller(p).erase("totalText"); }, at + "totalText",
         "the total label is not given"},
        {"no scroll view", [&](Json& p) { controller(p)["sr"] = nullptr; }, at + "sr", "the scroll view"},
        {"a subtotal label not given", [&](Json& p) { controller(p)["scoreText"][0] = nullptr; }, at + "scoreText[0]",
         "the subtotal label of group 0 is not given"},
        {"an answer without its ✗ button", [&](Json& p) { answer(p, 1)["components"][0].erase("wrongButton"); },
         cell + ".wrongButton", "the ✗ button is not given"},
        {"an answer without a verdict sprite",
         [&](Json& p) { answer(p, 1)["components"][0]["conclusionWrongSp"] = ""; }, cell + ".conclusionWrongSp",
         "the sprite conclusionWrongSp is not given"},
        {"a mark image on the answer's own object",
         [&](Json& p) { answer(p, 1)["components"][0]["resultImage"] = Ref("Sheet/A2", "Image"); },
         cell + ".resultImage", "is the answer's own object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so faults do not add up.
        Json paper = Paper();
        c.breakIt(paper);
        const auto problems = Check(paper);
        // Stops the test on a wrong count, since problems[0] is read next and an empty list has
        // none.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        EXPECT_NE(problems[0].message.find("\"Paper\""), std::string::npos) << "the paper is not named";
    }
}

TEST(ExamGameContentCheck, AnAnswerBelowNoPaperIsReported) {
    // No object above the answer carries an ExamGameController. Its "Sheet/..." references match
    // nothing in this tree either, yet the one expected problem is the missing game.
    Json loose = {{"name", "Loose"}, {"children", {Answer(1, 0)}}};
    const auto problems = Check(loose);
    ASSERT_EQ(problems.size(), 1u) << All(problems);
    EXPECT_EQ(problems[0].path, "children[0].components[0]");
    EXPECT_NE(problems[0].message.find("below no exam game"), std::string::npos) << problems[0].message;
}

// The validator runs the check with the rest of its own (the build refuses content it faults).
TEST(ExamGameContentCheck, TheValidatorReportsAFaultOfAPaper) {
    RegisterGameTypes();
    test::TempFolder folder;
    Json paper = Paper();
    // Index 3 is A1; group 5 lies beyond the two labels, while A2 keeps group 0 filled.
    paper["children"][0]["children"][3]["components"][0]["groupIndex"] = 5;
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    std::ofstream(folder.Path() / kFile, std::ios::binary) << paper.dump(2);
    const auto problems = ValidateContent(folder.Path());
    // Searches instead of counting, because the validator runs other checks too and their reports
    // on this nearly empty folder are not the subject here.
    const bool found = std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) {
        return p.file == kFile && p.message.find("group 5") != std::string::npos;
    });
    EXPECT_TRUE(found) << All(problems);
}

}  // namespace
}  // namespace tx
