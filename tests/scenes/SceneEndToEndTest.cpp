/*
 * Packs a fixture folder, opens the packed copy with the real asset system through a file URL, and
 * goes from the menu scene to the level and back. The order of setup matters: types and stage come
 * first, then the asset system, then the manager asset, and the first scene is entered once the
 * persistent assets are in. Loads finish on a worker thread, so the test waits for conditions
 * instead of counting frames.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "boot/GameTypes.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/core/Application.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneTestSupport.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// The real asset system on a packed fixture: a scene change from the catalogue to the screen.
TEST(SceneEndToEnd, EntersAndLeavesScenesFromPackedContent) {
    test::TempFolder folder;
    std::ostringstream packLog;
    ASSERT_TRUE(ContentPacker::Pack(std::filesystem::path(TANXUN_SOURCE_DIR) / "tests/fixtures/scenes",
                                    folder.Path() / "packed", packLog)
                    .Ok())
        << packLog.str();

    Engine engine;
    Application::SetCachePath((folder.Path() / "cache").string());
    RegisterGameTypes();
    test::SceneStage stage;
    UseAssetSystemForScenes();
    // Stops after 200000 frames, so a load that never finishes fails the test instead of hanging
    // it. The condition is asked once more after the loop, which lets a change made by the last
    // frame count.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();  // the loads finish on a worker thread
        }
        return done();
    };

    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + (folder.Path() / "packed").string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    ASSERT_TRUE(step([&] { return ready; }));

    AssetHandle managerLoad = AssetSystem::Get().Load("Assets/Config/Scenes.asset");
    ASSERT_TRUE(step([&] { return managerLoad.IsDone(); }));
    auto* manager = managerLoad.ResultAs<SceneInfoManager>();
    ASSERT_NE(manager, nullptr) << managerLoad.Error();
    manager->Initialize();
    bool persistentLoaded = false;
    auto init = SceneInfoManager::OnInitFinish().Subscribe([&](const bool&) { persistentLoaded = true; });
    ASSERT_TRUE(step([&] { return persistentLoaded; }));

    SceneInfoManager::EnterScene("LevelSelectionScene");
    // A scene can become current while the change still holds input locked, so both conditions are
    // awaited before the stage is examined.
    ASSERT_TRUE(step(
        [&] { return SceneInfoManager::CurrentScene() == manager->LevelSelectionScene.Get() && stage.locks.empty(); }));
    Transform* ui = stage.roots[1];
    ASSERT_EQ(ui->ChildCount(), 2u);
    EXPECT_EQ(ui->GetChild(0)->GetGameObject()->Name(), "Menu");
    EXPECT_EQ(ui->GetChild(1)->GetGameObject()->Name(), "Hud");  // persistent, moved to the front
    EXPECT_NE(ui->GetChild(0)->Find("Title"), nullptr);

    SceneInfoManager::EnterScene(manager->LevelScene.Get());
    ASSERT_TRUE(
        step([&] { return SceneInfoManager::CurrentScene() == manager->LevelScene.Get() && stage.locks.empty(); }));
    // The old scene's instance and its asset go in the frames after the unlock; the child and
    // holder counts below depend on these steps.
    engine.StepFrames(3);
    ASSERT_EQ(stage.roots[0]->ChildCount(), 1u);
    Transform* board = stage.roots[0]->GetChild(0);
    EXPECT_EQ(board->ChildCount(), 2u);
    EXPECT_FLOAT_EQ(board->LocalPosition().y, 1.0f);
    ASSERT_EQ(ui->ChildCount(), 1u);  // the menu went with its scene; the hud stays
    EXPECT_EQ(ui->GetChild(0)->GetGameObject()->Name(), "Hud");
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/UI/Menu.template"), 0);

    SceneInfoManager::BackScene();
    ASSERT_TRUE(step(
        [&] { return SceneInfoManager::CurrentScene() == manager->LevelSelectionScene.Get() && stage.locks.empty(); }));
    // The manager is the result of this load, so the handle is given back after its last use.
    AssetSystem::Get().Release(managerLoad);
}

}  // namespace
}  // namespace tx
