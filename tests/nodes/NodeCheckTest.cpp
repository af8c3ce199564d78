// The checks a node asks when it fires, and the validator's view of node graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "nodes/ActivationCheck.h"
#include "nodes/FunctionalCheck.h"
#include "nodes/LastSceneCheck.h"
#include "nodes/NodeGraphCheck.h"
#include "nodes/actions/CustomActionEvent.h"
#include "nodes/NodeTestSupport.h"
#include "platform/content/ContentValidator.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneManagerState.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

class NodeCheckTest : public test::NodeStage {};

TEST_F(NodeCheckTest, ActivationCheckComparesTheOwnSwitchOrTheHierarchyWithWhatIsAskedFor) {
    // The stage offers the three states needed: an object that is on, one that is off, and a child
    // whose own switch is on under a parent that is off.
    GameObject* root = Build(R"({"name": "Stage", "children": [
      {"name": "On"}, {"name": "Off", "active": false},
      {"name": "Parent", "active": false, "children": [{"name": "Child"}]},
      {"name": "Check", "components": [{"$type": "ActivationCheck", "checkData": [{"target": "On"}]}]}]})");
    // The entry in the content is only a start, since each case below replaces both the entries
    // and the mode of the check.
    auto* check = Part<ActivationCheck>("Check");
    GameObject* on = root->GetTransform()->Find("On")->GetGameObject();
    GameObject* off = root->GetTransform()->Find("Off")->GetGameObject();
    GameObject* child = root->GetTransform()->Find("Parent/Child")->GetGameObject();
    using Entry = ActivationCheck::CheckData;
    struct Case {
        const char* what;
        // The values of an entry are the object, the state asked for, and whether the whole
        // hierarchy counts instead of the object's own switch. The child shows the difference:
        // {child, true, false} passes and {child, true, true} fails.
        std::vector<Entry> entries;
        bool any;
        bool passes;
    };
    // The two empty rows follow from the modes: no entry can fail under "all", and none can pass
    // under "any". The last row asks for an inactive object, so a missing one must not be taken
    // for one that is off.
    const std::vector<Case> cases = {
        {"empty, all", {}, false, true},
        {"empty, any", {}, true, false},
        {"on is on", {{on, true, false}}, false, true},
        {"off is off", {{off, false, false}}, false, true},
        {"off is not on", {{off, true, false}}, false, false},
        {"a child of an off parent is on by its own switch", {{child, true, false}}, false, true},
        {"but not in the hierarchy", {{child, true, true}}, false, false},
        {"all: one failing entry", {{on, true, false}, {off, true, false}}, false, false},
        {"any: one passing entry", {{off, true, false}, {on, true, false}}, true, true},
        {"no object never passes", {{nullptr, false, false}}, false, false},
    };
    for (const Case& c : cases) {
        check->checkData = c.entries;
        check->checkAny = c.any;
        EXPECT_EQ(check->Check(), c.passes) << c.what;
    }
}

TEST_F(NodeCheckTest, ActivationCheckIsReadFromContentAndDecidesTheNode) {
    // The lamp is off and the check asks for off, so it passes. The controller has no settings of
    // its own, which leaves the check beside it to decide.
    Build(R"({"name": "Stage", "children": [
      {"name": "Lamp", "active": false},
      {"name": "Switch", "components": [
        {"$type": "ActivationCheck", "checkData": [{"target": "Lamp", "checkActive": false, "checkHierarchy": true}]},
        {"$type": "NodeController", "_data": {}}]}]})");
    EXPECT_TRUE(Controller("Switch")->IsComplete());
}

TEST(FunctionalCheckTest, TheHandlersRunInOrderOnOneFreshRecord) {
    Engine engine;
    FunctionalCheck check;
    EXPECT_FALSE(check.Check()) << "no handlers: never complete";
    std::vector<bool> seen;
    // Each handler notes what it finds before changing it, so the list shows what was passed from
    // one handler to the next.
    check.checkFunc.listeners = {[&](FunctionalCheck::CheckData& d) {
                                     seen.push_back(d.passed);
                                     d.passed = true;
                                 },
                                 [&](FunctionalCheck::CheckData& d) {
                                     seen.push_back(d.passed);
                                     d.passed = false;
                                 }};
    // The first handler finds false and sets true, then the second finds true and sets false. The
    // last word counts, so the check fails.
    EXPECT_FALSE(check.Check());
    // With the second handler gone, the true set by the first one stands. It finds false again,
    // though the previous evaluation had set true, which gives the third value in the list.
    check.checkFunc.listeners.pop_back();
    EXPECT_TRUE(check.Check());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}))
        << "each evaluation starts from a record that has not passed";
}

TEST(LastSceneCheckTest, PassesWhenTheLastSceneIsTheOneNamed) {
    Engine engine;
    SceneInfo menu("Menu"), levels("Levels");
    LastSceneCheck check;
    check.checkTarget = "Menu";
    EXPECT_FALSE(check.Check()) << "no last scene yet";
    SceneManagerState::Get().LastScene = &levels;
    // A last scene is known now, but its name is "Levels" and not the one asked for.
    EXPECT_FALSE(check.Check());
    SceneManagerState::Get().LastScene = &menu;
    EXPECT_TRUE(check.Check());
    // The state was pointed at scenes that live on this test's stack, so the pointer is cleared
    // before they go away.
    SceneManagerState::Get().LastScene = nullptr;
}

TEST(NodeGraphValidationTest, SelfListedNodesAndReferencesToObjectsWithoutAControllerAreReported) {
    test::RegisterNodeTestTypes();
    test::TempFolder folder;
    // The validator is given the root folder and reports files relative to it, so the folders
    // below it have to match the path expected further down.
    std::filesystem::create_directories(folder.Path() / "Assets/Test");
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the validation reads it.
    std::ofstream(folder.Path() / "Assets/Test/Graph.template.json") << R"({
      "name": "Graph",
      "children": [
        {"name": "Door", "components": [{"$type": "NodeController", "_data": {
          "CompleteChildNodes": ["Lamp", "Door"],
          "IncompleteChildNodes": ["Plain"],
          "ParallelActingNodes": [{"Node": {"path": "Door", "component": "NodeController"}}]}}]},
        {"name": "Lamp", "components": [{"$type": "NodeController", "_data": {}}]},
        {"name": "Plain"}
      ]
    })";
    const auto problems = ValidateContent(folder.Path());
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    struct Expected {
        const char* path;
        const char* message;
    };
    // The indexes lead to the single bad entry: in CompleteChildNodes, "Lamp" at 0 has a
    // controller and is fine, while "Door" at 1 is the node itself. The object "Plain" exists, but
    // it has no controller to refer to.
    for (const Expected& e :
         {Expected{"children[0].components[0]._data.CompleteChildNodes[1]",
                   "the node on \"Door\" lists itself as its own child"},
          Expected{"children[0].components[0]._data.ParallelActingNodes[0].Node",
                   "the node on \"Door\" lists itself as its own parallel node"},
          Expected{"children[0].components[0]._data.IncompleteChildNodes[0]", "has no NodeController"}}) {
        // File and path must match exactly, and the message only has to contain the expected
        // words, so the order of the problems and the rest of the text are left open.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == "Assets/Test/Graph.template.json" && p.path == e.path &&
                   p.message.find(e.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << e.path << "\nfound:\n" << all;
    }
    // Exactly three problems means that the valid reference to "Lamp" was not reported as well.
    EXPECT_EQ(problems.size(), 3u) << all;
}

// Content names the game's checks; a name the game does not declare is logged and passes nothing.
TEST_F(NodeCheckTest, FunctionalCheckRunsTheChecksTheGameDeclaresByName) {
    bool open = false;
    // The check reads the local variable by reference, so changing it later changes the answer
    // without a new declaration or a new stage.
    FunctionalCheck::DeclareCheck("Test.Open", [&](FunctionalCheck::CheckData& d) { d.passed = open; });
    Build(R"({"name": "Stage", "children": [
      {"name": "Known", "components": [
        {"$type": "FunctionalCheck", "checkFunc": {"handlers": ["Test.Open"]}},
        {"$type": "NodeController", "_data": {}}]},
      {"name": "Unknown", "components": [
        {"$type": "FunctionalCheck", "checkFunc": {"handlers": ["Test.Nowhere"]}},
        {"$type": "NodeController", "_data": {}}]}]})");
    EXPECT_FALSE(Controller("Known")->IsComplete());
    open = true;
    EXPECT_TRUE(Controller("Known")->IsComplete()) << "the check is asked anew at every evaluation";
    // The capture begins after the stage has been built, so the message it finds must come from
    // evaluating the node.
    test::LogCapture log;
    EXPECT_FALSE(Controller("Unknown")->IsComplete());
    EXPECT_TRUE(log.Contains("FunctionalCheck on \"Unknown\": the game declares no check \"Test.Nowhere\""));
    // The declared function refers to a variable of this test, so it is taken back before that
    // variable goes out of scope.
    FunctionalCheck::DeclareCheck("Test.Open", nullptr);
}

TEST(NodeGraphValidationTest, HandlersAndChecksTheGameDoesNotOfferAreReported) {
    test::RegisterNodeTestTypes();
    // The number says how many objectParams the handler needs, and the text describes them. Both
    // come back in the message for the case with too few objects.
    CustomActionEvent::DeclareHandler(
        "Test.Pair", [](const CustomData&) {}, 2, "a start, an end");
    FunctionalCheck::DeclareCheck("Test.Always", [](FunctionalCheck::CheckData& d) { d.passed = true; });
    struct Case {
        const char* what;
        const char* component;  // on the object "Thing"
        const char* path;       // "" when nothing is reported
        const char* message;
    };
    // Each row has at most one fault. The row with the unknown handler still gives two objects, so
    // that "Test.Pair" is satisfied and only handlers[1] is reported.
    const Case cases[] = {
        {"a declared handler with its objects",
         R"({"$type": "CustomAction", "objectParams": ["Thing", "Thing"], "action": {"handlers": ["Test.Pair"]}})", "",
         ""},
        {"a name nothing offers",
         R"({"$type": "CustomAction", "objectParams": ["Thing", "Thing"], "action": {"handlers": ["Test.Pair", "Test.Gone"]}})",
         "children[0].components[0].action.handlers[1]",
         "the CustomAction on \"Thing\" names the handler \"Test.Gone\", which the game does not offer"},
        {"too few objects",
         R"({"$type": "CustomAction", "objectParams": ["Thing"], "action": {"handlers": ["Test.Pair"]}})",
         "children[0].components[0].objectParams", "needs 2 objectParams (a start, an end); it has 1"},
        {"a declared check", R"({"$type": "FunctionalCheck", "checkFunc": {"handlers": ["Test.Always"]}})", "", ""},
        {"a check nothing offers", R"({"$type": "FunctionalCheck", "checkFunc": {"handlers": ["Test.Never"]}})",
         "children[0].components[0].checkFunc.handlers[0]",
         "the FunctionalCheck on \"Thing\" names the check \"Test.Never\", which the game does not offer"},
    };
    for (const Case& c : cases) {
        std::vector<ContentProblem> problems;
        // The component is placed in a template whose single object is called "Thing", which the
        // objectParams refer to. The text is checked directly, so the file name only labels the
        // problems.
        NodeGraphCheck::CheckTemplate(
            std::string(R"({"name": "Graph", "children": [{"name": "Thing", "components": [)") + c.component + "]}]}",
            "Assets/Test/Graph.template.json", problems);
        std::string all;
        for (const ContentProblem& p : problems) all += p.ToString() + "\n";
        // An empty path marks a row without faults. It has to be left here, as the checks below
        // read the first problem.
        if (!*c.path) {
            EXPECT_TRUE(problems.empty()) << c.what << "\n" << all;
            continue;
        }
        // One fault must give one problem and no others in its wake. The count is asserted because
        // the next lines use entry 0.
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << all;
        EXPECT_EQ(problems[0].path, c.path) << c.what;
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << c.what << "\n" << all;
    }
    CustomActionEvent::DeclareHandler("Test.Pair", nullptr);
    FunctionalCheck::DeclareCheck("Test.Always", nullptr);
}

}  // namespace
}  // namespace tx
