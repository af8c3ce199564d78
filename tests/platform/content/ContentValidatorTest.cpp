/*
 * Runs the content validator over folders on disk and checks the problems it returns and the
 * report it prints. Two fixture folders, one meant to pass and one full of faults, serve the wide
 * checks, and small temporary folders serve single rules. The types named in those files must be
 * registered first, which SetUp does. Many failure messages print the full problem list through
 * All, since a wrong count alone would not tell which problem is new or gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/ContentTestTypes.h"
#include "platform/content/ContentValidator.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Ends in a slash because the tests append the folder name directly.
const std::string Fixtures = std::string(TANXUN_SOURCE_DIR) + "/tests/fixtures/content/";

std::string All(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.ToString() + "\n";
    return out;
}

class ContentValidatorTest : public ::testing::Test {
protected:
    // Without the registration, names such as TestConfig would be unknown types and give problems
    // of their own.
    void SetUp() override { test::RegisterContentTestTypes(); }
};

TEST_F(ContentValidatorTest, ACleanFolderHasNoProblem) {
    auto result = ContentValidator::Validate(Fixtures + "clean");
    EXPECT_TRUE(result.problems.empty()) << All(result.problems);
    EXPECT_EQ(result.assetCount, 8u);  // README.md is outside Assets/
}

struct Expected {
    const char* file;
    const char* path;
    const char* message;
    int line = 0;
    int column = 0;
};

TEST_F(ContentValidatorTest, ReportsEveryProblemOfABrokenFolderInOneRun) {
    const std::vector<Expected> expected{
        {"Assets/Audio/click.WAV", "", "unknown asset kind (extensions are written in lower case)"},
        {"Assets/Config/Duplicate.asset.json", "stats[0].count", "the key \"count\" appears twice"},
        {"Assets/Config/Duplicate.asset.json", "lives", "the key \"lives\" appears twice"},
        {"Assets/Config/Keys.asset.json", "icon", "no asset \"Assets/Sprites/missing.png\" in the content folder"},
        {"Assets/Config/Keys.asset.json", "click",
         "\"Assets/Sprites/ok.png\" is a sprite, but this field takes an audio clip"},
        {"Assets/Config/NoType.asset.json", "$type", "unknown data asset type \"GameConfg\""},
        {"Assets/Data/stray.json", "", "unknown asset kind (JSON assets end in \".template.json\" or \".asset.json\")"},
        {"Assets/Scenes/Scenes.asset.json", "scenes[0].related[0]",
         "no TestScene named \"Levle\" in this file (did you mean \"Level\"?)"},
        {"Assets/Scenes/Scenes.asset.json", "scenes[1].childKeys[0]",
         "(keys leave out \".json\": \"Assets/UI/BadJson.template\")"},
        {"Assets/Sprites/empty.png", "", "the file is empty"},
        {"Assets/Sprites/fake.png", "", "not a PNG picture"},
        {"Assets/Text/latin1.txt", "", "not UTF-8", 1},
        {"Assets/UI/BadJson.template.json", "", "bad JSON: syntax error", 5, 5},
        {"Assets/UI/Dangling.template.json", "components[0].object", "no object \"Panel/Close\" in this template"},
        {"Assets/UI/Dangling.template.json", "components[0].labelled",
         "object \"Panel\" has no TestLabelProbe (it has: Transform, TestProbe)"},
        {"Assets/UI/UnknownType.template.json", "components[0].vlaue",
         "unknown field \"vlaue\" on TestProbe (did you mean \"value\"?)"},
        {"Assets/UI/UnknownType.template.json", "children[2].components[0].$type",
         "unknown component type \"ButtonScript\""},
        {"Assets/UI/WrongTypes.template.json", "children[0].components[0].flag",
         "expected true or false, found the text \"yes\""},
        {"Assets/UI/WrongTypes.template.json", "children[0].components[0].fruit", "\"Banana\" is not a TestFruit"},
    };
    const auto problems = ValidateContent(Fixtures + "broken");
    for (const Expected& e : expected) {
        // Searches the whole list, so the order of the expected entries does not matter.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == e.file && p.path == e.path && p.message.find(e.message) != std::string::npos &&
                   (e.line == 0 || p.line == e.line) && (e.column == 0 || p.column == e.column);
        });
        EXPECT_TRUE(found) << "missing: " << e.file << ": " << e.path << ": " << e.message << "\nfound:\n"
                           << All(problems);
    }
    // Nothing else: each fixture holds exactly the faults listed.
    EXPECT_EQ(problems.size(), expected.size()) << All(problems);
}

// Report returns 1 when there are problems and 0 when there are none. The 19 and 13 below are the
// entries of the previous test and the different files they name, so a fault added to the broken
// folder changes both tests.
TEST_F(ContentValidatorTest, TheReportListsEachProblemAndFailsWhenThereAreAny) {
    std::ostringstream broken;
    EXPECT_EQ(ContentValidator::Report(ContentValidator::Validate(Fixtures + "broken"), broken), 1);
    // With a known position, line and column follow the file name; otherwise the field path does,
    // as in the next check.
    EXPECT_NE(broken.str().find("Assets/UI/BadJson.template.json:5:5: bad JSON"), std::string::npos) << broken.str();
    EXPECT_NE(broken.str().find("Assets/Config/Keys.asset.json: icon: no asset"), std::string::npos) << broken.str();
    EXPECT_NE(broken.str().find("19 problems in 13 files"), std::string::npos) << broken.str();

    std::ostringstream clean;
    EXPECT_EQ(ContentValidator::Report(ContentValidator::Validate(Fixtures + "clean"), clean), 0);
    EXPECT_EQ(clean.str(), "Content is sound: 8 assets checked.\n");
}

TEST_F(ContentValidatorTest, AFolderWithoutAssetsIsAProblem) {
    test::TempFolder folder;
    auto problems = ValidateContent(folder.Path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("no Assets folder"), std::string::npos);
    // This folder does not exist at all, which gets a message of its own, apart from a folder that
    // only lacks Assets.
    problems = ValidateContent(folder.Path() / "missing");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("no content folder"), std::string::npos);
}

TEST_F(ContentValidatorTest, TemplateKeysMustNameTemplates) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Assets/UI");
    // The unnamed ofstream closes at the end of the statement, so the text is written out before
    // validation starts.
    std::ofstream(folder.Path() / "Assets/UI/A.template.json") << R"({"components": [{"$type": "TestAllKinds",
        "panelKey": "Assets/UI/B.asset", "icon": "Assets/UI/A.template", "keys": ["Assets/UI/B.asset", "Assets/UI/C.template"]}]})";
    std::ofstream(folder.Path() / "Assets/UI/B.asset.json")
        << R"({"$type": "TestConfig", "panel": "Assets/UI/A.template"})";
    auto problems = ValidateContent(folder.Path());
    // B is a data asset, so panelKey fails, while keys[0], which takes any kind, passes. icon is
    // given a template, and C.template does not exist. B's own panel key is right. The JSON puts
    // panelKey before icon while AllKinds::Reflect puts icon first, so the indexes below rely on
    // the file's order.
    ASSERT_EQ(problems.size(), 3u) << All(problems);
    EXPECT_EQ(problems[0].path, "components[0].panelKey");
    EXPECT_NE(problems[0].message.find("is a data asset, but this field takes a template"), std::string::npos);
    EXPECT_EQ(problems[1].path, "components[0].icon");
    EXPECT_NE(problems[1].message.find("is a template, but this field takes a sprite"), std::string::npos);
    EXPECT_EQ(problems[2].path, "components[0].keys[1]");
    EXPECT_NE(problems[2].message.find("(did you mean \"Assets/UI/A.template\"?)"), std::string::npos) << All(problems);
}

}  // namespace
}  // namespace tx
