/*
 * Drives scene changes frame by frame against a fake asset backend and a fake stage, and pins the
 * order of states, the locks, and what is loaded, placed and released. A test first adds records
 * and scenes through the fixture's helpers, then initialises the manager, then enters scenes and
 * steps the engine. Results are read from three places: the event log with its frame numbers, the
 * backend's counts by key, and the children under the stage roots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "messages/EventMessage.h"
#include "platform/content/ContentTypes.h"
#include "scenes/SceneTypes.h"
#include "platform/rx/MessageBroker.h"
#include "scenes/AssetData.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneTestSupport.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

// Reports that it wants to start inactive. The panel test adds it to a template's object to see
// that the placed instance is switched off.
class DefaultOffPanel : public Component, public DefaultActiveProvider {
public:
    bool DefaultActive() const override { return false; }
};

class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() {
        RegisterSceneTypes();
        ContentTypes::RegisterComponent<DefaultOffPanel>(
            "TestDefaultOffPanel", +[](TypeInfo<DefaultOffPanel>&) {});
        assets = std::make_shared<test::FakeAssets>();
        AssetsHandler::SetBackend(assets);
        stage = std::make_unique<test::SceneStage>();
        // Keeps base events as "frame name text", such as "4 SceneLoaded LevelSelectionScene", and
        // drops other message types. Messages sent before the first step carry frame 0. The
        // subscription is made before the manager exists, so no event of its own can be missed.
        events = MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (m.messageType == EventMessageType::BaseEventType)
                log.push_back(std::to_string(engine.FrameCount()) + " " + m.eventType.Name() + " " + m.passingString);
        });
        manager = std::make_unique<SceneInfoManager>("SceneInfoManager");
    }
    // The handler captures this fixture, so it is cut off before the manager is torn down; a
    // message published during that teardown then no longer reaches the log.
    ~SceneFlowTest() override {
        events.Dispose();
        manager.reset();
    }

    // Sets up both halves of a template: the asset the fake backend serves and the record through
    // which the manager finds it. `persistentRecord` marks the record alone; the template's own
    // Persistent flag has to be set in `setup`. A larger `frames` keeps the load pending for
    // longer. The manager owns the record, and since it is allocated on its own, the returned
    // pointer survives growth of the list.
    TemplateAssetData* Template(const std::string& key, TemplateRootType root = TemplateRootType::Scene,
                                std::function<void(GameObject&, TemplateAsset&)> setup = {}, int frames = 1,
                                bool persistentRecord = false, int order = 0) {
        assets->AddTemplate(key, root, std::move(setup), frames);
        auto record = std::make_unique<TemplateAssetData>();
        record->Key = key;
        record->Persistent = persistentRecord;
        record->InstantiateOrder = order;
        manager->TemplateAssets.push_back(std::move(record));
        return manager->TemplateAssets.back().get();
    }
    // The keys refer to records by their Key, so a scene can share an asset with another by
    // listing the same key. The manager owns the scene, and the returned pointer is borrowed.
    SceneInfo* Scene(const std::string& name, std::vector<std::string> keys) {
        auto scene = std::make_unique<SceneInfo>(name);
        scene->childAssetsKey = std::move(keys);
        manager->sceneInfoList.push_back(std::move(scene));
        return manager->sceneInfoList.back().get();
    }
    // Steps until `done` holds (at most `limit` frames); returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, int limit = 60) {
        // The condition is asked before each step, so one that already holds costs no frame and
        // returns 0. With a limit of 60 it has to hold by the 59th step. A miss records a failure
        // but does not end the test, so the checks after it still run.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            engine.Step(1.0 / 60);
        }
        ADD_FAILURE() << "condition not reached in " << limit << " frames";
        return limit;
    }
    std::vector<std::string> Children(int root) const {
        std::vector<std::string> names;
        // An object waiting to be destroyed is still a child of its root; it is left out so that
        // the list shows what will remain.
        for (Transform* t : stage->roots[root]->Children())
            if (!t->GetGameObject()->IsDestroyPending()) names.push_back(t->GetGameObject()->Name());
        return names;
    }
    bool Locked() const { return stage->locks.count(SceneInfoManager::SceneChangeLockKey) > 0; }

    // Members are destroyed in reverse order, so the engine outlives the stage, the manager and
    // the subscription declared after it.
    Engine engine;
    std::shared_ptr<test::FakeAssets> assets;
    std::unique_ptr<test::SceneStage> stage;
    std::unique_ptr<SceneInfoManager> manager;
    std::vector<std::string> log;
    Disposable events;
};

TEST_F(SceneFlowTest, FirstSceneStepsOneStateAFrameAndUnlocksOnceInstantiated) {
    Template("Assets/Menu.template");
    SceneInfo* menu = Scene("LevelSelectionScene", {"Assets/Menu.template"});
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    // The lock is taken inside EnterScene, before any frame runs, so there is no gap in which
    // input could start a second change.
    EXPECT_TRUE(Locked());
    EXPECT_EQ(stage->music, (std::vector<std::int64_t>{10000}));
    std::vector<SceneInfo::State> states;
    for (int i = 0; i < 6; ++i) {
        engine.Step(1.0 / 60);
        states.push_back(menu->curerntState());
    }
    using S = SceneInfo::State;
    // 1: the scene asks for its asset; 2: the asset record starts the load; 3: the load finishes;
    // 4: the record announces it and the scene is Loaded; 5: Instantiate; 6: SceneInstantiated.
    EXPECT_EQ(states, (std::vector<S>{S::Loading, S::Loading, S::Loading, S::Loaded, S::Instantiate, S::Instantiate}));
    // The leading numbers are frame counts that match the states above: loading is announced in
    // frame 4, where the state turns to Loaded, and instantiation in frame 6, one frame after the
    // state turns to Instantiate. The start message has 0 because EnterScene sends it directly.
    EXPECT_EQ(log, (std::vector<std::string>{"0 StartEnterScene LevelSelectionScene",
                                             "4 AssetsLoaded Assets/Menu.template", "4 SceneLoaded LevelSelectionScene",
                                             "6 SceneInstantiated LevelSelectionScene"}));
    EXPECT_EQ(SceneInfoManager::CurrentScene(), menu);
    EXPECT_EQ(Children(0), (std::vector<std::string>{"Assets/Menu.template"}));
    EXPECT_FALSE(Locked());
}

TEST_F(SceneFlowTest, LaterChangeUnlocksOnlyAfterTheOldSceneIsReleased) {
    Template("Assets/Menu.template");
    Template("Assets/Level.template");
    SceneInfo* menu = Scene("LevelSelectionScene", {"Assets/Menu.template"});
    SceneInfo* level = Scene("LevelScene", {"Assets/Level.template"});
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    StepUntil([&] { return SceneInfoManager::CurrentScene() == menu && !Locked(); });

    // The release lock holds the change at its midpoint, where it can be examined: the level is
    // already current, yet the menu still waits and both instances stand on the stage. Without it
    // the menu could be gone before the checks run.
    SceneInfoManager::AddReleaseLock(7);
    SceneInfoManager::EnterScene(level);
    StepUntil([&] { return SceneInfoManager::CurrentScene() == level; });
    engine.StepFrames(5);
    EXPECT_EQ(menu->curerntState(), SceneInfo::State::WaitForRelease);
    // Input stays locked although the destination is already current, because the change has not
    // ended until the old scene may go.
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Children(0), (std::vector<std::string>{"Assets/Menu.template", "Assets/Level.template"}));
    SceneInfoManager::RemoveReleaseLock(7);
    // Removing the last release lock is enough to let the change finish; nothing is entered again.
    StepUntil([&] { return !Locked(); });
    EXPECT_EQ(SceneInfoManager::LastScene(), menu);
    engine.StepFrames(3);  // the old scene's instance goes, then its asset is released
    EXPECT_EQ(Children(0), (std::vector<std::string>{"Assets/Level.template"}));
    EXPECT_EQ(assets->releases["Assets/Menu.template"], 1);
    EXPECT_EQ(menu->curerntState(), SceneInfo::State::Unload);
}

TEST_F(SceneFlowTest, InstantiateLockHoldsALoadedDestination) {
    Template("Assets/Menu.template");
    SceneInfo* menu = Scene("Menu", {"Assets/Menu.template"});
    manager->Initialize();
    // This lock is separate from the input lock, though it uses the same key constant. It stops a
    // scene between Loaded and Instantiate, and it is added before entering so that the scene
    // cannot slip past.
    SceneInfoManager::AddInstantiateLock(SceneInfoManager::SceneChangeLockKey);
    SceneInfoManager::EnterScene(menu);
    engine.StepFrames(10);
    EXPECT_EQ(menu->curerntState(), SceneInfo::State::Loaded);
    // Loading alone does not make a scene current; that waits until its instantiation is allowed.
    EXPECT_EQ(SceneInfoManager::CurrentScene(), nullptr);
    SceneInfoManager::RemoveInstantiateLock(SceneInfoManager::SceneChangeLockKey);
    StepUntil([&] { return SceneInfoManager::CurrentScene() == menu; });
}

TEST_F(SceneFlowTest, RelatedScenesAndSharedAssetsStayLoaded) {
    Template("Assets/Shared.template");
    Template("Assets/Menu.template");
    Template("Assets/Level.template");
    Template("Assets/Extra.template");
    SceneInfo* menu = Scene("Menu", {"Assets/Menu.template", "Assets/Shared.template"});
    SceneInfo* level = Scene("Level", {"Assets/Level.template", "Assets/Shared.template"});
    SceneInfo* extra = Scene("Extra", {"Assets/Extra.template"});
    // Extra is never entered in this test, so its load can come only from this link to the level.
    level->relatedScenes = {Ref<SceneInfo>(extra)};
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    StepUntil([&] { return !Locked() && SceneInfoManager::CurrentScene() == menu; });
    SceneInfoManager::EnterScene(level);
    StepUntil([&] { return !Locked() && SceneInfoManager::CurrentScene() == level; });
    // Leaves time after the unlock for the menu's asset to be released, which the count of 1 below
    // relies on.
    engine.StepFrames(4);
    EXPECT_EQ(assets->loads["Assets/Shared.template"], 1);  // never dropped between the two scenes
    EXPECT_EQ(assets->releases["Assets/Shared.template"], 0);
    // The menu's own template is listed by no other scene here, so it goes, while the shared one
    // stays at 0 releases.
    EXPECT_EQ(assets->releases["Assets/Menu.template"], 1);
    // Related to the current scene: loaded (not placed) and kept.
    StepUntil([&] { return extra->curerntState() == SceneInfo::State::Loaded; });
    engine.StepFrames(5);
    EXPECT_EQ(assets->releases["Assets/Extra.template"], 0);
    // The shared template keeps its one instance across the change, moved to the front.
    EXPECT_EQ(Children(0), (std::vector<std::string>{"Assets/Level.template", "Assets/Shared.template"}));
}

TEST_F(SceneFlowTest, PersistentTemplatesArePlacedOnceAndMovedToTheFront) {
    // Both persistence flags are set: one on the template, through the setup function, and one on
    // the record.
    Template(
        "Assets/Hud.template", TemplateRootType::GameUi, [](GameObject&, TemplateAsset& t) { t.Persistent = true; }, 1,
        /*persistentRecord=*/true, /*order=*/5);
    Template("Assets/Menu.template", TemplateRootType::GameUi);
    Template("Assets/Level.template", TemplateRootType::GameUi);
    SceneInfo* menu = Scene("Menu", {"Assets/Menu.template"});
    SceneInfo* level = Scene("Level", {"Assets/Level.template"});
    bool ready = false;
    manager->Initialize();
    auto sub = SceneInfoManager::OnInitFinish().Subscribe([&](const bool&) { ready = true; });
    // No scene has been entered yet, so what is placed at this point comes from the persistent
    // record alone.
    StepUntil([&] { return ready; });
    EXPECT_EQ(Children(1), (std::vector<std::string>{"Assets/Hud.template"}));  // placed as soon as loaded
    SceneInfoManager::EnterScene(menu);
    StepUntil([&] { return !Locked(); });
    // The front is the end of the child list: the menu is added, then the hud is moved behind it
    // in the order, which gives Menu, Hud. The level takes the menu's place in the same way below.
    EXPECT_EQ(Children(1), (std::vector<std::string>{"Assets/Menu.template", "Assets/Hud.template"}));
    SceneInfoManager::EnterScene(level);
    StepUntil([&] { return !Locked(); });
    engine.StepFrames(2);
    EXPECT_EQ(Children(1), (std::vector<std::string>{"Assets/Level.template", "Assets/Hud.template"}));
}

TEST_F(SceneFlowTest, EnteringTheCurrentSceneAgainMovesOrRebuildsItsInstances) {
    Template("Assets/A.template", TemplateRootType::Scene, {}, 1, false, 1);
    // ForceReset is the one setting in which B differs from A, so a different outcome for the two
    // comes from this flag.
    Template(
        "Assets/B.template", TemplateRootType::Scene, [](GameObject&, TemplateAsset& t) { t.ForceReset = true; }, 1,
        false, 1);
    SceneInfo* menu = Scene("Menu", {"Assets/A.template", "Assets/B.template"});
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    StepUntil([&] { return !Locked() && SceneInfoManager::CurrentScene() == menu; });
    // These references turn false once their object is destroyed. Names could not tell a moved
    // instance from a rebuilt one, since both kinds keep the same name in the list.
    Ref<GameObject> a(stage->roots[0]->GetChild(0)->GetGameObject());
    Ref<GameObject> b(stage->roots[0]->GetChild(1)->GetGameObject());
    // Drops the messages of the first entry, so an empty log below shows that entering again sent
    // none.
    log.clear();
    SceneInfoManager::EnterScene(menu);
    EXPECT_FALSE(Locked());  // no change, no lock, no message
    EXPECT_TRUE(log.empty());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(a);   // moved to the front
    EXPECT_FALSE(b);  // rebuilt
    EXPECT_EQ(Children(0), (std::vector<std::string>{"Assets/A.template", "Assets/B.template"}));
}

TEST_F(SceneFlowTest, PanelWithDefaultActiveOffIsCreatedSwitchedOff) {
    Template("Assets/Notice.template", TemplateRootType::PanelUi,
             [](GameObject& go, TemplateAsset&) { go.AddComponent<DefaultOffPanel>(); });
    SceneInfo* menu = Scene("Menu", {"Assets/Notice.template"});
    manager->Initialize();
    SceneInfoManager::EnterScene(menu);
    StepUntil([&] { return SceneInfoManager::CurrentScene() == menu; });
    ASSERT_EQ(stage->roots[2]->ChildCount(), 1u);
    EXPECT_FALSE(stage->roots[2]->GetChild(0)->GetGameObject()->ActiveSelf());
}

TEST_F(SceneFlowTest, UnknownSceneNameLogsAndLeavesInputFree) {
    Scene("Menu", {});
    manager->Initialize();
    // Capturing starts after Initialize, so the error that is found comes from EnterScene.
    test::LogCapture capture;
    SceneInfoManager::EnterScene("Nowhere");
    // The name has to be resolved before input is locked; a lock taken for a scene that does not
    // exist would have no change to end it.
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneFlowTest, TargetTurningToUnloadDuringALoadReleasesCleanly) {
    Template("Assets/Slow.template", TemplateRootType::Scene, {}, /*frames=*/10);
    SceneInfo* slow = Scene("Slow", {"Assets/Slow.template"});
    manager->Initialize();
    // Sets the target on the scene directly, without EnterScene, so the load is tested apart from
    // any scene change or lock.
    slow->SetTargetState(SceneInfo::State::Loaded);
    // Three frames are enough for the scene to ask and the record to start, but too few for a load
    // of ten frames, so the record is caught in the middle of loading.
    engine.StepFrames(3);
    AssetData* record = AssetData::GetAsset("Assets/Slow.template");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CurrentState(), AssetData::State::Loading);
    slow->SetTargetState(SceneInfo::State::Unload);
    engine.StepFrames(3);
    EXPECT_EQ(record->CurrentState(), AssetData::State::Unload);
    // The load that was broken off is still given back exactly once, although it never delivered
    // its asset.
    EXPECT_EQ(assets->releases["Assets/Slow.template"], 1);
    slow->SetTargetState(SceneInfo::State::Loaded);  // and it can load again afterwards
    StepUntil([&] { return record->CurrentState() == AssetData::State::Loaded; });
    EXPECT_EQ(assets->loads["Assets/Slow.template"], 2);
}

TEST_F(SceneFlowTest, FailedLoadIsLoggedAndTheSceneGoesOn) {
    // Built by hand because Template would also give the backend an entry for this key. With a
    // record but no asset behind it, the load fails.
    auto record = std::make_unique<TemplateAssetData>();
    record->Key = "Assets/Missing.template";
    manager->TemplateAssets.push_back(std::move(record));
    SceneInfo* menu = Scene("Menu", {"Assets/Missing.template"});
    manager->Initialize();
    test::LogCapture capture;
    SceneInfoManager::EnterScene(menu);
    // A failed load counts as finished: the scene still becomes current and input is unlocked, so
    // one absent asset cannot leave the player stuck.
    StepUntil([&] { return SceneInfoManager::CurrentScene() == menu && !Locked(); });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Assets/Missing.template"));
}

TEST_F(SceneFlowTest, DuplicateRecordKeysAreAnError) {
    Template("Assets/A.template");
    Template("Assets/A.template");
    // Adding the second record is accepted; the clash is found when the manager indexes its
    // records at initialisation.
    EXPECT_THROW(manager->Initialize(), std::logic_error);
}

TEST_F(SceneFlowTest, WithoutPersistentAssetsInitFinishesAtOnce) {
    Scene("Menu", {});
    manager->Initialize();
    bool done = false, completed = false;
    // The subscription comes after Initialize and no frame is stepped, so a late subscriber must
    // still receive both the value true and the completion.
    auto sub = SceneInfoManager::OnInitFinish().Subscribe([&](const bool& v) { done = v; }, [&] { completed = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(completed);
}

TEST_F(SceneFlowTest, BackSceneFadesThenEntersTheBackScene) {
    Template("Assets/Menu.template");
    Template("Assets/Level.template");
    SceneInfo* menu = Scene("LevelSelectionScene", {"Assets/Menu.template"});
    SceneInfo* level = Scene("LevelScene", {"Assets/Level.template"});
    level->backScene = menu;
    manager->Initialize();
    // The fakes are in place before the first BackScene call, so a fade started by that call would
    // be seen by the count below.
    test::FakeTransition transition;
    test::FakeAdverts adverts;
    // A reference rather than a copy, so it shows banners hidden later in the test.
    const std::vector<std::string>& banners = adverts.hiddenBanners;
    SceneInfoManager::BackScene();  // no current scene: nothing
    SceneInfoManager::EnterScene(level);
    StepUntil([&] { return SceneInfoManager::CurrentScene() == level && !Locked(); });
    SceneInfoManager::BackScene();
    // Exactly one fade: the earlier call without a current scene added none.
    ASSERT_EQ(transition.fadeSeconds.size(), 1u);
    EXPECT_DOUBLE_EQ(transition.fadeSeconds[0], 0.3);
    engine.StepFrames(3);
    EXPECT_EQ(SceneInfoManager::CurrentScene(), level);  // waits for the fade
    // Ending the fade hides the banner within this call, since no frame is stepped before the
    // check. The menu becomes current over the frames that follow.
    transition.fadeDone.OnCompleted();
    EXPECT_EQ(banners, (std::vector<std::string>{"EnterLevel"}));
    StepUntil([&] { return SceneInfoManager::CurrentScene() == menu; });
}

}  // namespace
}  // namespace tx
