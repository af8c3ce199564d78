// The validator's view of a guess game: what the game would log and work around while it is
// played (a character without its nod or shake, statements it cannot show or tell apart, texts
// missing from the sheets, screens that take no tap) is reported with file and place first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "platform/content/ContentValidator.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using Json = nlohmann::json;

const char* const kGameFile = "Assets/MiniGames/Guess/Game.template.json";
const std::string kController = "components[0]";

Json Object(const std::string& name, Json components, Json children = Json::array()) {
    Json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}
Json Component(const char* type) { return {{"$type", type}}; }
Json Ref(const std::string& path, const char* component) { return {{"path", path}, {"component", component}}; }
Json Id(const std::string& id) { return {{"ID", id}}; }
Json Label(const std::string& name) { return Object(name, {Component("Text")}); }
Json Animation(const char* name) { return {{"name", name}, {"length", 1}}; }

// A small sound game: two questions of three statements, three choice buttons, every screen, a
// character with its three animations, one step marker; its texts in one sheet.
struct Content {
    Json controller = {
        {"$type", "GuessGameController"},
        {"maxChance", 5},
        {"introduction", Id("G_Intro")},
        {"conclusion", Id("G_End")},
        {"questions",
         {{{"title", Id("G_Q1")}, {"questions", {Id("G_A1"), Id("G_A2"), Id("G_A3")}}},
          {{"title", Id("G_Q2")}, {"questions", {Id("G_B1"), Id("G_B2"), Id("G_B3")}}}}},
        {"introductionRoot", Ref("Intro", "CanvasGroup")},
        {"questionRoot", Ref("Question", "CanvasGroup")},
        {"finishRoot", Ref("Finish", "CanvasGroup")},
        {"conclusionRoot", Ref("Conclusion", "CanvasGroup")},
        {"finishButton", Ref("Finish/Done", "Button")},
        {"questionButtons", {Ref("Question/C1", "Button"), Ref("Question/C2", "Button"), Ref("Question/C3", "Button")}},
        {"detailCell", "Cell"},
        {"characterAnim", Ref("Character", "SkeletonAnimationPlayer")},
        {"progressStepRoot", "Steps"},
    };
    Json character = {{"$type", "SkeletonAnimationPlayer"},
                      {"animations", {Animation("待机"), Animation("点头说话"), Animation("摇头说话")}}};
    Json introComponents = {Component("CanvasGroup"), Component("Button")};
    Json cellLabels = {Label("Pick"), Label("Answer")};
    Json steps = {Object("S1", Json::array())};
    std::string sheet =
        "ID,简体中文\nG_Intro,开场\nG_End,真相\nG_Q1,第一问\nG_A1,甲\nG_A2,乙\nG_A3,丙\nG_Q2,第二问\nG_B1,子\n"
        "G_B2,丑\nG_B3,寅\nGuessGame_ChanceCounter,剩余次数：{0}\nGuessGame_Yes,是\nGuessGame_No,不是\n";

    Json Game() const {
        return Object("Game", {controller},
                      {Object("Intro", introComponents),
                       Object("Question", {Component("CanvasGroup")},
                              {Object("C1", {Component("Button")}), Object("C2", {Component("Button")}),
                               Object("C3", {Component("Button")})}),
                       Object("Finish", {Component("CanvasGroup")}, {Object("Done", {Component("Button")})}),
                       Object("Conclusion", {Component("CanvasGroup"), Component("Button")}),
                       Object("Cell", Json::array(), cellLabels), Object("Character", {character}),
                       Object("Steps", Json::array(), steps)});
    }
    void Write(const std::filesystem::path& folder) const {
        const auto put = [&](const std::string& file, const std::string& text) {
            std::filesystem::create_directories((folder / file).parent_path());
            std::ofstream(folder / file, std::ios::binary) << text;
        };
        put(kGameFile, Game().dump(2));
        put("Assets/Localisation/MLSController.asset.json",
            R"({"$type": "MLSController", "targetExcels": ["Assets/Localisation/Strings.asset"], "remoteAssets": [],
                "languageOrder": ["简体中文"], "multiLanguageSpriteFolder": ["Assets/Localisation/Sprites/简体中文"]})");
        put("Assets/Localisation/Strings.sheet.csv", sheet);
    }
};

std::string All(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    return all;
}

std::vector<ContentProblem> Validate(const Content& content) {
    RegisterGameTypes();
    test::TempFolder folder;
    content.Write(folder.Path());
    return ValidateContent(folder.Path());
}

TEST(GuessGameContentCheckTest, ASoundGameAndTheShippedOneHaveNoProblems) {
    const auto problems = Validate(Content{});
    EXPECT_TRUE(problems.empty()) << All(problems);
    const auto shipped = ValidateContent(test::ShippedGameRun::ContentFolder());
    EXPECT_TRUE(shipped.empty()) << All(shipped);
}

TEST(GuessGameContentCheckTest, EachFaultIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Content&)> breakIt;
        std::string path;
        std::string message;
    };
    const std::string q1 = kController + ".questions[0]";
    const std::vector<Case> cases = {
        {"a character without its nod", [](Content& c) { c.character["animations"].erase(1); },
         kController + ".characterAnim", "the character \"Character\" has no animation \"点头说话\""},
        {"a character without its idle animation", [](Content& c) { c.character["animations"].erase(0); },
         kController + ".characterAnim", "has no animation \"待机\" (it stands still between picks)"},
        {"no character", [](Content& c) { c.controller.erase("characterAnim"); }, kController + ".characterAnim",
         "no character (characterAnim)"},
        {"a character that is no animation player", [](Content& c) { c.character = Component("CanvasGroup"); },
         kController + ".characterAnim", "\"Character\" has no SkeletonAnimationPlayer"},
        {"more statements than choices",
         [](Content& c) { c.controller["questions"][0]["questions"].push_back(Id("G_B1")); }, q1 + ".questions",
         "question 1 has 4 statements for 3 choice buttons"},
        {"a question without statements", [](Content& c) { c.controller["questions"][1]["questions"] = Json::array(); },
         kController + ".questions[1].questions", "question 2 has no statements, so it is skipped"},
        {"no questions", [](Content& c) { c.controller["questions"] = Json::array(); }, kController + ".questions",
         "no questions"},
        {"two statements that read the same",
         [](Content& c) {
             c.sheet += "G_A4,乙\n";
             c.controller["questions"][0]["questions"][2] = Id("G_A4");
         },
         q1 + ".questions[2]", "statements 2 and 3 of question 1 both read \"乙\""},
        {"a statement without a text", [](Content& c) { c.controller["questions"][0]["questions"][1] = Id("G_None"); },
         q1 + ".questions[1].ID",
         "the text \"G_None\" of statement 2 of question 1 has no text in the language sheets"},
        {"an introduction without a text", [](Content& c) { c.controller["introduction"] = Id("G_Nothing"); },
         kController + ".introduction.ID", "the text \"G_Nothing\" of the introduction has no text"},
        {"no \"是\" in the sheets",
         [](Content& c) { c.sheet.erase(c.sheet.find("GuessGame_Yes"), std::string("GuessGame_Yes,是\n").size()); },
         kController + ".yesText.ID", "the text \"GuessGame_Yes\" of the answer \"是\" has no text"},
        {"no chance", [](Content& c) { c.controller["maxChance"] = 0; }, kController + ".maxChance",
         "maxChance is 0: the level fails before its first question"},
        {"an introduction screen that takes no tap", [](Content& c) { c.introComponents = {Component("CanvasGroup")}; },
         kController + ".introductionRoot", "the screen \"Intro\" has no Button, so its tap never comes"},
        {"no finish screen", [](Content& c) { c.controller.erase("finishRoot"); }, kController + ".finishRoot",
         "no screen (finishRoot)"},
        {"no choice buttons", [](Content& c) { c.controller["questionButtons"] = Json::array(); },
         kController + ".questionButtons", "no choice buttons"},
        {"a detail cell with one label", [](Content& c) { c.cellLabels.erase(1); }, kController + ".detailCell",
         "the detail cell \"Cell\" needs two text labels"},
        {"too few step markers", [](Content& c) { c.controller["questions"].push_back(c.controller["questions"][0]); },
         kController + ".progressStepRoot", "3 questions want 2 step markers between them; \"Steps\" has 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content;
        c.breakIt(content);
        const auto problems = Validate(content);
        bool found = false;
        for (const ContentProblem& p : problems)
            found = found ||
                    (p.file == kGameFile && p.path == c.path && p.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << "expected at " << c.path << ": " << c.message << "\ngot:\n" << All(problems);
    }
}

}  // namespace
}  // namespace tx
