// The content check's view of the first-play guidance: faults in the steps are reported with
// the template file and the place, before any player meets them; the shipped steps have none.
#include "tutorial/TutorialContentCheck.h"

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

// Both the place the guide is written to, below the temporary folder, and the exact file name each
// reported problem must carry.
const char* const kFile = "Assets/UI/Guide/Guide.template.json";

// Two sound steps: a chain start and the step that follows it.
Json Guide() {
    // No gestureTemplateIndex is given although the hand is shown, so the default index has to fit
    // a gestureSprites list of one entry.
    Json first = {{"ID", "First"},      {"isInSerial", true},          {"posGoName", "Start"},
                  {"showCircle", true}, {"circleScale", {1.5, 1.0}},   {"showGesture", true},
                  {"showText", true},   {"descText", "Tutorial_First"}};
    Json second = {{"ID", "Second"},
                   {"followAfterTutorial", true},
                   {"followedTutorialId", "First"},
                   {"finishByClickingAnywhere", true}};
    // The manager becomes the second component, which is why the expected paths start with
    // components[1]. The two steps form an array, because the JSON library makes an object from a
    // brace list only when each element is a pair led by a string.
    Json manager = {
        {"$type", "TutorialManager"}, {"gestureSprites", {"Assets/Hand.svg"}}, {"tutorialData", {first, second}}};
    return {{"name", "Guide"}, {"components", {{{"$type", "TemplateAsset"}, {"RootType", "Mask"}}, manager}}};
}

std::vector<ContentProblem> Check(const Json& guide) {
    RegisterGameTypes();
    test::TempFolder folder;
    // An output stream does not create missing folders, so without this the guide would not be
    // written.
    std::filesystem::create_directories((folder.Path() / kFile).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the check reads it.
    std::ofstream(folder.Path() / kFile, std::ios::binary) << guide.dump(2);
    std::vector<ContentProblem> problems;
    TutorialContentCheck::Run(folder.Path(), problems);
    return problems;
}

// Returns a reference into the guide, so a case that assigns to a field changes the document that
// is written out.
Json& Step(Json& guide, int i) { return guide["components"][1]["tutorialData"][i]; }

TEST(TutorialContentCheck, SoundStepsAndTheShippedContentHaveNoProblems) {
    EXPECT_TRUE(Check(Guide()).empty());
    RegisterGameTypes();
    std::vector<ContentProblem> shipped;
    TutorialContentCheck::Run(test::ShippedGameRun::ContentFolder(), shipped);
    // One failure for each problem, so a broken template lists all its faults in a single run.
    for (const ContentProblem& p : shipped) ADD_FAILURE() << p.ToString();
}

TEST(TutorialContentCheck, EachFaultIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* fault;
        std::function<void(Json&)> spoil;
        const char* path;
        const char* message;
    };
    // Faults in an ID, a spotlight or a followed step are placed at the whole tutorialData list,
    // while a bad hand or text names the step's index and field. Index 1, for example, is out of
    // range for a single sprite.
    const Case cases[] = {
        {"a blank ID", [](Json& g) { Step(g, 1)["ID"] = "  "; }, "components[1].tutorialData", "the ID is blank"},
        {"an ID used twice", [](Json& g) { Step(g, 1)["ID"] = "First"; }, "components[1].tutorialData",
         "used by an earlier step"},
        {"a flat spotlight",
         [](Json& g) {
             Step(g, 0)["circleScale"] = {0, 1};
         },
         "components[1].tutorialData", "zero axis"},
        {"a followed step that does not exist", [](Json& g) { Step(g, 1)["followedTutorialId"] = "Frist"; },
         "components[1].tutorialData", "\"Frist\" names no step"},
        {"a hand that is not there", [](Json& g) { Step(g, 0)["gestureTemplateIndex"] = 1; },
         "components[1].tutorialData[0].gestureTemplateIndex", "gestureSprites has 1"},
        {"a text without a key", [](Json& g) { Step(g, 0)["descText"] = ""; }, "components[1].tutorialData[0].descText",
         "descText is blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new guide for each case keeps an earlier fault from adding a second problem.
        Json guide = Guide();
        c.spoil(guide);
        const std::vector<ContentProblem> problems = Check(guide);
        // Stops the test before problems[0] is read from an empty list; more than one problem also
        // fails, as each case spoils a single value.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, kFile);
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

}  // namespace
}  // namespace tx
