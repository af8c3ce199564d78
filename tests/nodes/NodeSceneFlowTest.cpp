// Scene setups against the real scene manager: what they see of the current and last scene,
// and how their locks hold a scene change.
#include <gtest/gtest.h>

#include <memory>

#include "nodes/EnterSceneSetup.h"
#include "nodes/NodeTestSupport.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneTestSupport.h"
#include "scenes/SceneTypes.h"

namespace tx {
namespace {

using test::ProbeAction;

// Runs the real SceneInfoManager over fake assets. A test registers its scenes with AddScene,
// places nodes beside them with Nodes, calls Initialize and then changes scene with EnterScene.
// Scene changes take several frames, so Settle has to follow before anything is checked. What
// remains is read from stage->locks and SceneContent.
class NodeSceneFlowTest : public ::testing::Test {
protected:
    // The types are registered first, because the templates loaded later refer to them by name.
    // The asset backend is in place before the stage and the manager are made.
    NodeSceneFlowTest() {
        test::RegisterNodeTestTypes();
        RegisterSceneTypes();
        assets = std::make_shared<test::FakeAssets>();
        AssetsHandler::SetBackend(assets);
        stage = std::make_unique<test::SceneStage>();
        manager = std::make_unique<SceneInfoManager>("SceneInfoManager");
    }
    // The manager goes first, while the stage, the assets and the engine are still alive.
    ~NodeSceneFlowTest() override { manager.reset(); }

    SceneInfo* AddScene(const std::string& name, std::function<void(GameObject&, TemplateAsset&)> content = {}) {
        // The key joins three things that must agree: the backend's template, the manager's asset
        // record and the scene's child list. "Menu" gives "Assets/Menu.template", the name
        // SceneContent later reports.
        const std::string key = "Assets/" + name + ".template";
        assets->AddTemplate(key, TemplateRootType::Scene, std::move(content));
        auto record = std::make_unique<TemplateAssetData>();
        record->Key = key;
        manager->TemplateAssets.push_back(std::move(record));
        auto scene = std::make_unique<SceneInfo>(name);
        scene->childAssetsKey = {key};
        manager->sceneInfoList.push_back(std::move(scene));
        // The manager owns the scene. The pointer stays valid when more scenes are added, since
        // the list moves only the unique_ptr and not the SceneInfo.
        return manager->sceneInfoList.back().get();
    }
    // Nodes that live beside the scenes (not in them), built from a template.
    void Nodes(const std::string& json) {
        std::vector<ContentProblem> problems;
        GameObject* original = TemplateLoader::Load(json, "Assets/Test/Nodes.template", &problems);
        // Content problems fail the test here, so a typo in the JSON doesn't show up later as a
        // node that silently never fires.
        for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
        ASSERT_NE(original, nullptr);
        Instantiate(*original);
    }
    void Settle(int frames = 12) { engine.StepFrames(frames); }
    std::vector<std::string> SceneContent() const {
        std::vector<std::string> names;
        // An object marked for destruction can still be among the children, so it is left out to
        // count only content that stays.
        for (Transform* t : stage->roots[0]->Children())
            if (!t->GetGameObject()->IsDestroyPending()) names.push_back(t->GetGameObject()->Name());
        return names;
    }

    Engine engine;
    std::shared_ptr<test::FakeAssets> assets;
    std::unique_ptr<test::SceneStage> stage;
    std::unique_ptr<SceneInfoManager> manager;
};

TEST_F(NodeSceneFlowTest, AnEnterSetupSeesTheNewCurrentAndLastSceneAndLocksInputForItsRun) {
    SceneInfo* menu = AddScene("Menu");
    SceneInfo* level = AddScene("Level");
    // The manager listens first (as in the game, where it starts before any scene content), so
    // it has moved its current and last scene when the setup hears the message.
    manager->Initialize();
    Nodes(R"({"name": "Nodes", "children": [{"name": "Welcome", "components": [
      {"$type": "EnterSceneSetup", "sceneFrom": "Menu", "sceneTo": "Level"},
      {"$type": "NodeProbeAction"},
      {"$type": "NodeController", "_data": {"ExecuteType": "AddToQueue"}}]}]})");
    auto* action = GameObject::Find("Welcome")->GetComponent<ProbeAction>();
    // The lock is keyed by the setup's instance id, not by the node's LockKey, so the set shows
    // who holds input.
    const std::int32_t key = GameObject::Find("Welcome")->GetComponent<EnterSceneSetup>()->GetInstanceID();
    SceneInfoManager::EnterScene(menu);
    Settle();
    EXPECT_EQ(action->runs, 0) << "entering Menu from nowhere does not match";
    SceneInfoManager::EnterScene(level);
    Settle();
    EXPECT_EQ(action->runs, 1);
    // The sets are compared whole, so a lock left over from the scene change itself would fail
    // this too.
    EXPECT_EQ(stage->locks, (std::set<std::int32_t>{key}))
        << "the scene change is over; the node's run still holds input";
    action->Finish();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(stage->locks.empty());
}

TEST_F(NodeSceneFlowTest, ALeaveSetupKeepsTheOldSceneUntilItsRunHasEnded) {
    SceneInfo* menu = AddScene("Menu");
    SceneInfo* level = AddScene("Level");
    Nodes(R"({"name": "Nodes", "children": [{"name": "Curtain", "components": [
      {"$type": "LeaveSceneSetup", "sceneFrom": "Menu", "addReleaseLock": true},
      {"$type": "NodeProbeAction"},
      {"$type": "NodeController", "_data": {}}]}]})");
    auto* action = GameObject::Find("Curtain")->GetComponent<ProbeAction>();
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    Settle();
    SceneInfoManager::EnterScene(level);
    // Longer than the usual wait, to show that the old scene is being held and is not merely slow
    // to go.
    Settle(20);
    EXPECT_EQ(action->runs, 1);
    // Level is already there beside Menu: the setup's lock holds back only the release of the old
    // scene, not the loading of the new one.
    EXPECT_EQ(SceneContent(), (std::vector<std::string>{"Assets/Menu.template", "Assets/Level.template"}));
    action->Finish();
    Settle();
    EXPECT_EQ(SceneContent(), (std::vector<std::string>{"Assets/Level.template"}));
    EXPECT_TRUE(stage->locks.empty());
}

TEST_F(NodeSceneFlowTest, AnEnterSetupInsideTheEnteredScenesOwnContentMissesThatScenesMessage) {
    // The setup gets no sceneFrom or sceneTo, so a scene filter can't be the reason why it misses
    // the message.
    SceneInfo* menu = AddScene("Menu", [](GameObject& root, TemplateAsset&) {
        root.AddComponent<EnterSceneSetup>();
        root.AddComponent<ProbeAction>()->finishAtOnce = true;
        root.AddComponent<NodeController>()->_data = std::make_unique<NodeData>();
    });
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    Settle();
    auto* action = stage->roots[0]->Children().front()->GetGameObject()->GetComponent<ProbeAction>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->runs, 0) << "it came into existence while the message was being delivered";
    EXPECT_TRUE(stage->locks.empty());
    // The node is fully set up by now, so the zero runs come from the timing of the message and
    // not from a controller that failed to start.
    EXPECT_TRUE(action->GetGameObject()->GetComponent<NodeController>()->Initialized());
    // The same kind of message is published by hand while Menu is still the current scene. No
    // frame is stepped afterwards: delivery and the run both happen inside Publish.
    EventMessage again;
    again.messageType = EventMessageType::BaseEventType;
    again.eventType = BaseEventType::SceneInstantiated;
    again.passingObject = menu;
    MessageBroker::Default().Publish(again);
    EXPECT_EQ(action->runs, 1) << "it listens from then on";
}

}  // namespace
}  // namespace tx
