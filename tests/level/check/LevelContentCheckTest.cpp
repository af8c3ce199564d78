// The validator's view of level content: what play would log and skip (a close-up without its
// text, image or feature area, shared feature indexes, a record without a picture) is reported
// with its file and place before the game runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "platform/content/ContentValidator.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

// Paths relative to the content folder. They serve both for writing the files and as the file
// expected in a reported problem.
const char* const kManagerFile = "Assets/Config/LevelManager.asset.json";
const char* const kKitchenFile = "Assets/Levels/Kitchen.template.json";
const char* const kDeskFile = "Assets/Levels/Desk.template.json";
const char* const kSheetFile = "Assets/Localisation/Strings.sheet.csv";

Json Sprite() { return {{"$type", "SpriteRenderer"}}; }

// IsErrorPoint is written only for a decoy; an answer point leaves the field out and relies on its
// default.
Json Point(const std::string& name, bool error = false) {
    Json point = {{"$type", "LevelQuestionPoint"}};
    if (error) point["IsErrorPoint"] = true;
    return {{"name", name}, {"components", {point}}};
}

Json Image(const std::string& name) { return {{"name", name}, {"components", {Sprite()}}}; }

// Gives the list form of the text fields: Texts({"K_P1"}) becomes [{"ID": "K_P1"}]. The position
// in the list matters, because the number in a point's name selects the entry.
Json Texts(std::initializer_list<const char*> ids) {
    Json list = Json::array();
    for (const char* id : ids) list.push_back({{"ID", id}});
    return list;
}

// A small sound content folder: a plain level (answer points "P1", "P2" and "Cat", a decoy
// "E1", a close-up root with the point "Mouse" inside, the feature point opening it, the
// close-up images), a complex level (points with feature areas, names that mean nothing
// there), an item and a finding level whose answers have no close-ups, and a mini-game level
// without a picture; texts in one sheet.
struct Content {
    // The cases below address these records by position: 0 Kitchen, 1 Desk, 2 Shop, 3 Study, 4
    // Puzzle. In Kitchen the points P1 and P2 use the first and second correct text and E1 the
    // first error text. Puzzle needs two error texts, the first being its hint and the second its
    // answer.
    Json manager = {
        {"$type", "LevelManager"},
        {"LastLevelSaveKey", "LastLevel"},
        {"dataList",
         {{{"ID", "Kitchen"},
           {"MainTemplate", {{"key", "Assets/Levels/Kitchen.template"}}},
           {"CorrectPointText", Texts({"K_P1", "K_P2"})},
           {"ErrorPointText", Texts({"K_E1"})}},
          {{"ID", "Desk"}, {"MainTemplate", {{"key", "Assets/Levels/Desk.template"}}}, {"isComplexLevel", true}},
          {{"ID", "Shop"}, {"MainTemplate", {{"key", "Assets/Levels/Shop.template"}}}, {"isItemLevel", true}},
          {{"ID", "Study"}, {"MainTemplate", {{"key", "Assets/Levels/Study.template"}}}, {"isFindingLevel", true}},
          {{"ID", "Puzzle"}, {"targetSceneName", "PuzzleScene"}, {"ErrorPointText", Texts({"K_E1", "K_P1"})}}}}};
    // The order of the children is part of the tests: 0 to 3 are the points P1, P2, E1 and Cat, 4
    // to 7 their close-up images, 8 is Cupboard, 9 Door and 10 F-Mouse. The points stand before
    // the images, so erasing an image does not shift the path of the point that loses it. Mouse
    // lies inside Cupboard, yet its image is a child of the picture itself, where the check looks
    // for it.
    Json kitchen = {{"name", "Kitchen"},
                    {"components", {Sprite()}},
                    {"children",
                     {Point("P1"),
                      Point("P2"),
                      Point("E1", true),
                      Point("Cat"),
                      Image("F-P1"),
                      Image("F-P2"),
                      Image("F-E1"),
                      Image("F-Cat"),
                      {{"name", "Cupboard"},
                       {"components", {{{"$type", "LevelFeatureScript"}, {"FeatureIndex", 1}}}},
                       {"children", {Point("Mouse")}}},
                      {{"name", "Door"}, {"components", {{{"$type", "LevelFeaturePoint"}, {"FeatureIndex", 1}}}}},
                      Image("F-Mouse")}}};
    // Covers both ways of writing a feature area, a plain path string and an object with "path",
    // and both components that give it a width, SpriteRenderer and SpriteMask. E7 has no error
    // texts in its record, which is no fault in a complex level.
    Json desk = {
        {"name", "Desk"},
        {"components", {Sprite()}},
        {"children",
         {{{"name", "Q1"}, {"components", {{{"$type", "LevelQuestionPoint"}, {"TargetFeatureArea", "Areas/A1-信封"}}}}},
          {{"name", "E7"},
           {"components",
            {{{"$type", "LevelQuestionPoint"},
              {"IsErrorPoint", true},
              {"TargetFeatureArea", {{"path", "Areas/A2"}}}}}}},
          {{"name", "Areas"},
           {"children", {Image("A1-信封"), {{"name", "A2"}, {"components", {{{"$type", "SpriteMask"}}}}}}}}}}};
    // An answer point of an item level needs no close-up image; a decoy there does, as the case
    // with "Stone" shows.
    Json shop = {{"name", "Shop"}, {"children", {Point("Hat-帽子-1")}}};
    // In a finding level the name P5 does not call for a fifth correct text, so this record can do
    // without texts.
    Json study = {{"name", "Study"}, {"children", {Point("Clock"), Point("P5")}}};
    // The language column must bear the name listed in languageOrder of the controller written
    // below. The cases replace the whole sheet to drop a row or empty a text.
    std::string sheet = "ID,简体中文\nK_P1,盘子里的小鱼\nK_P2,橱柜里的小鱼干\nK_E1,窗台上的小葱\n";
    // The "$name" of the scene record is what targetSceneName of the Puzzle record must match.
    Json scenes = {
        {"$type", "SceneInfoManager"},
        {"sceneInfoList", {{{"$type", "SceneInfo"}, {"$name", "PuzzleScene"}, {"childAssetsKey", Json::array()}}}}};

    void Write(const std::filesystem::path& folder) const {
        // Makes the parent folders first, since an ofstream does not create them. The stream is a
        // temporary, so each file is flushed and closed before the next one is written and before
        // validation reads it.
        const auto put = [&](const std::string& file, const std::string& text) {
            std::filesystem::create_directories((folder / file).parent_path());
            std::ofstream(folder / file, std::ios::binary) << text;
        };
        put(kManagerFile, manager.dump(2));
        put(kKitchenFile, kitchen.dump(2));
        put(kDeskFile, desk.dump(2));
        put("Assets/Levels/Shop.template.json", shop.dump(2));
        put("Assets/Levels/Study.template.json", study.dump(2));
        // The controller refers to the sheet by the key Strings.asset, while the file on disk is
        // Strings.sheet.csv. The sprite folder it names is not created, and that alone is not
        // reported as a problem.
        put("Assets/Localisation/MLSController.asset.json",
            R"({"$type": "MLSController", "targetExcels": ["Assets/Localisation/Strings.asset"], "remoteAssets": [],
                "languageOrder": ["简体中文"], "multiLanguageSpriteFolder": ["Assets/Localisation/Sprites/简体中文"]})");
        put(kSheetFile, sheet);
        put("Assets/Config/SceneInfoManager.asset.json", scenes.dump(2));
    }
};

// Used as the failure message, so that a wrong count shows which problems were found.
std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

// The types must be registered before validation, because templates name their components by
// "$type". It runs once for every call, so registration has to bear repetition. The problems are
// returned by value and outlive the temporary folder.
std::vector<ContentProblem> Validate(const Content& content) {
    RegisterGameTypes();
    test::TempFolder folder;
    content.Write(folder.Path());
    return ValidateContent(folder.Path());
}

// The baseline for the table of faults: a case can expect exactly one problem only because the
// unchanged content has none.
TEST(LevelContentCheckTest, SoundLevelsHaveNoProblems) {
    const auto problems = Validate(Content{});
    EXPECT_TRUE(problems.empty()) << All(problems);
}

TEST(LevelContentCheckTest, EachFaultIsReportedOnceWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Content&)> breakIt;
        const char* file;
        std::string path;
        std::string message;
    };
    // Returns a function that appends one object to the kitchen. The object is captured by value,
    // since the function is stored in the table and runs long after this call has ended.
    auto kitchenChild = [](Json point) { return [point](Content& c) { c.kitchen["children"].push_back(point); }; };
    // The kitchen has 11 children, 0 to 10, so an appended one gets index 11. Adding a child to
    // the sound kitchen means changing this number.
    const std::string newChild = "children[11].components[0]";  // the first object added to the kitchen
    const std::string badName = "the name is not \"";
    // Each change must cause one problem and no more. The added points P0, P3 and E2 have no
    // close-up image either, but only the fault in their name or text is expected, so a point is
    // not reported a second time for its image. For P3 the record has two correct texts, hence the
    // missing entry 3.
    const std::vector<Case> cases = {
        {"a zero number", kitchenChild(Point("P0")), kKitchenFile, newChild, badName + "P\" and a number from 1"},
        {"a negative number", kitchenChild(Point("E-2", true)), kKitchenFile, newChild,
         badName + "E\" and a number from 1"},
        {"no number", kitchenChild(Point("P")), kKitchenFile, newChild, badName + "P\" and a number from 1"},
        {"letters after the number", kitchenChild(Point("P2b")), kKitchenFile, newChild, badName + "P\""},
        {"a decoy of a later number than the error texts", kitchenChild(Point("E2", true)), kKitchenFile, newChild,
         "no error text entry 2 (ErrorPointText of Assets/Config/LevelManager.asset.json dataList[0] has 1)"},
        {"an answer beyond the correct texts", kitchenChild(Point("P3")), kKitchenFile, newChild,
         "no correct text entry 3"},
        {"an entry whose identifier is in no sheet",
         [](Content& c) { c.sheet = "ID,简体中文\nK_P1,盘子里的小鱼\nK_E1,窗台上的小葱\n"; }, kManagerFile,
         "dataList[0].CorrectPointText[1].ID",
         "the text \"K_P2\" of the point \"P2\" has no text in the language sheets"},
        {"an entry whose text is empty",
         [](Content& c) { c.sheet = "ID,简体中文\nK_P1,盘子里的小鱼\nK_P2,\nK_E1,窗台上的小葱\n"; }, kManagerFile,
         "dataList[0].CorrectPointText[1].ID", "\"K_P2\""},
        {"an answer without its close-up image", [](Content& c) { c.kitchen["children"].erase(5); }, kKitchenFile,
         "children[1].components[0]", "point \"P2\": the picture has no close-up image child \"F-P2\""},
        {"a decoy without its close-up image", [](Content& c) { c.kitchen["children"].erase(6); }, kKitchenFile,
         "children[2].components[0]", "point \"E1\": the picture has no close-up image child \"F-E1\""},
        {"an image that is not a child of the picture itself",
         [](Content& c) {
             // Erasing F-Cat moves the later children up by one, so index 8 is now Door and no
             // longer Cupboard. Door has no "children" yet; the access creates a null value, which
             // push_back turns into an array.
             c.kitchen["children"].erase(7);
             c.kitchen["children"][8]["children"].push_back(Image("F-Cat"));
         },
         kKitchenFile, "children[3].components[0]", "no close-up image child \"F-Cat\""},
        {"an image without a SpriteRenderer",
         [](Content& c) { c.kitchen["children"][4]["components"] = Json::array(); }, kKitchenFile, "children[4]",
         "the close-up image \"F-P1\" has no SpriteRenderer"},
        {"a decoy of an item level without its image",
         [](Content& c) { c.shop["children"].push_back(Point("Stone", true)); }, "Assets/Levels/Shop.template.json",
         "children[1].components[0]", "level \"Shop\", point \"Stone\": the picture has no close-up image"},
        {"a complex level's point without a feature area",
         [](Content& c) { c.desk["children"][0]["components"][0].erase("TargetFeatureArea"); }, kDeskFile,
         "children[0].components[0].TargetFeatureArea", "level \"Desk\", point \"Q1\": no feature area"},
        {"a feature area set to nothing",
         [](Content& c) { c.desk["children"][1]["components"][0]["TargetFeatureArea"] = nullptr; }, kDeskFile,
         "children[1].components[0].TargetFeatureArea", "point \"E7\": no feature area"},
        {"a feature area without a width",
         [](Content& c) { c.desk["children"][2]["children"][1]["components"] = Json::array(); }, kDeskFile,
         "children[1].components[0].TargetFeatureArea", "the feature area \"A2\" has no SpriteRenderer or SpriteMask"},
        {"two close-up roots of one index",
         kitchenChild({{"name", "Oven"}, {"components", {{{"$type", "LevelFeatureScript"}, {"FeatureIndex", 1}}}}}),
         kKitchenFile, newChild + ".FeatureIndex", "the close-ups \"Cupboard\" and \"Oven\" share the FeatureIndex 1"},
        {"two close-up roots without an index",
         [](Content& c) {
             // Cupboard already holds Mouse as child 0, so Drawer becomes child 1 and Shelf child
             // 2. Neither sets a FeatureIndex, so both count as 0, and the problem is placed at
             // the second of the two, Shelf.
             c.kitchen["children"][8]["children"].push_back(
                 {{"name", "Drawer"}, {"components", {{{"$type", "LevelFeatureScript"}}}}});
             c.kitchen["children"][8]["children"].push_back(
                 {{"name", "Shelf"}, {"components", {{{"$type", "LevelFeatureScript"}}}}});
         },
         kKitchenFile, "children[8].children[2].components[0].FeatureIndex",
         "\"Cupboard/Drawer\" and \"Cupboard/Shelf\" share the FeatureIndex 0"},
        {"two feature points of one index",
         [](Content& c) {
             // The new point opens the existing Cupboard, as Door does. Its target is therefore
             // valid and the shared index is the only fault.
             c.kitchen["children"].push_back(
                 {{"name", "Oven"}, {"components", {{{"$type", "LevelFeaturePoint"}, {"FeatureIndex", 1}}}}});
         },
         kKitchenFile, newChild + ".FeatureIndex", "the feature points \"Door\" and \"Oven\" share the FeatureIndex 1"},
        {"a feature point opening no close-up",
         [](Content& c) { c.kitchen["children"][9]["components"][0]["FeatureIndex"] = 2; }, kKitchenFile, "children[9]",
         "the feature point \"Door\" opens the close-up 2, which no LevelFeatureScript"},
        {"a record without a picture", [](Content& c) { c.manager["dataList"][1]["MainTemplate"]["key"] = ""; },
         kManagerFile, "dataList[1].MainTemplate", "level \"Desk\" names no picture"},
        {"a record without its picture field", [](Content& c) { c.manager["dataList"][1].erase("MainTemplate"); },
         kManagerFile, "dataList[1].MainTemplate", "level \"Desk\" names no picture"},
        {"a mini-game level without its answer text",
         [](Content& c) { c.manager["dataList"][4]["ErrorPointText"] = Texts({"K_E1"}); }, kManagerFile,
         "dataList[4].ErrorPointText", "level \"Puzzle\" is a mini-game level"},
        {"a mini-game level's hint text in no sheet",
         [](Content& c) {
             // "Gone" and "Unread" are both absent from the sheet, yet only the first is expected
             // in the report: entries after the hint and the answer are not judged.
             c.manager["dataList"][4]["ErrorPointText"] = Texts({"Gone", "K_P1", "Unread"});
         },
         kManagerFile, "dataList[4].ErrorPointText[0].ID", "the text \"Gone\" of the hint has no text"},
        {"a mini-game level in a scene no record has",
         [](Content& c) { c.manager["dataList"][4]["targetSceneName"] = "PuzzelScene"; }, kManagerFile,
         "dataList[4].targetSceneName",
         "level \"Puzzle\" is played in the scene \"PuzzelScene\", which no scene record has (the scenes: PuzzleScene)"},
        {"a dialogue line whose identifier is in no sheet",
         kitchenChild({{"name", "Guide"},
                       {"components", {{{"$type", "DialogueAction"}, {"lines", Texts({"K_P1", "K_Gone"})}}}}}),
         kKitchenFile, newChild + ".lines[1].ID",
         "level \"Kitchen\", \"Guide\": the dialogue line \"K_Gone\" has no text in the language sheets"},
        {"a dialogue without lines", kitchenChild({{"name", "Guide"}, {"components", {{{"$type", "DialogueAction"}}}}}),
         kKitchenFile, newChild + ".lines", "the DialogueAction has no lines"},
        {"an entry pop-up for a level that does not exist",
         kitchenChild({{"name", "Sign"}, {"components", {{{"$type", "LevelEnterPanelAction"}, {"level", "Studdy"}}}}}),
         kKitchenFile, newChild + ".level",
         "the LevelEnterPanelAction names the level \"Studdy\", which the level list does not have"},
        {"a record naming a picture that is not in the content",
         [](Content& c) { c.manager["dataList"][1]["MainTemplate"]["key"] = "Assets/Levels/Desks.template"; },
         kManagerFile, "dataList[1].MainTemplate.key",
         "no asset \"Assets/Levels/Desks.template\" in the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Content for each case, as breakIt changes it in place and faults would otherwise
        // add up.
        Content content;
        c.breakIt(content);
        const auto problems = Validate(content);
        // An ASSERT, because the lines below read problems[0]. A failure here leaves the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_EQ(problems[0].file, c.file);
        // The file and the path must match in full, while the message need only contain the given
        // part, so its remaining wording may change freely.
        EXPECT_EQ(problems[0].path, c.path);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << All(problems);
    }
}

TEST(LevelContentCheckTest, TextsAreNotJudgedWhenTheSheetsCannotBeRead) {
    // Without a readable sheet nothing says which identifiers exist: only the missing sheet is
    // reported (by the validator's own key check), not every text of every level.
    Content content;
    // The steps of Validate are written out here because the sheet has to be removed between
    // writing the content and validating it.
    RegisterGameTypes();
    test::TempFolder folder;
    content.Write(folder.Path());
    std::filesystem::remove(folder.Path() / kSheetFile);
    const auto problems = ValidateContent(folder.Path());
    for (const ContentProblem& p : problems)
        EXPECT_EQ(p.message.find("has no text in the language sheets"), std::string::npos) << All(problems);
    // Without this check the loop above would also pass on an empty list, and a missing sheet that
    // nobody reports would go unnoticed.
    EXPECT_FALSE(problems.empty()) << "the controller names a sheet that is not there";
}

}  // namespace
}  // namespace tx
