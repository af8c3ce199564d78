// The level selection from the shipped content: its parts slide into place when the scene is
// entered (a node fired on start, input locked meanwhile), and the settings button opens the
// settings panel through a node.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "boot/BootStage.h"
#include "boot/GameRoles.h"
#include "boot/GameTypes.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/backend/UiScripting.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "support/RoleFakes.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

TEST(LevelSelectionEntry, PartsSlideInWithInputLockedAndTheSettingsButtonOpensItsPanel) {
    test::TempFolder folder;
    std::ostringstream packLog;
    ASSERT_TRUE(
        ContentPacker::Pack(std::filesystem::path(TANXUN_SOURCE_DIR) / "content", folder.Path() / "packed", packLog)
            .Ok())
        << packLog.str();

    Engine engine;
    GameRoles roles;  // the game's players, as the boot object owns them
    Application::SetCachePath((folder.Path() / "cache").string());
    Screen::Get().SetScreenSize(540, 960);
    RegisterGameTypes();
    ASSERT_NE(BootStage::Create(BootStage::TemplateFile(std::filesystem::path(TANXUN_SOURCE_DIR) / "content")),
              nullptr);
    UseAssetSystemForScenes();
    test::FakeInputLocks inputLocks;
    const std::set<std::int32_t>& locks = inputLocks.held;
    std::function<void()> eachFrame;
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 100000 && !done(); ++i) {
            engine.Step(1.0 / 60);
            if (eachFrame) eachFrame();
            std::this_thread::yield();  // loads finish on worker threads
        }
        return done();
    };

    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + (folder.Path() / "packed").string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    ASSERT_TRUE(step([&] { return ready; }));
    AssetHandle managerLoad = AssetSystem::Get().Load("Assets/Config/SceneInfoManager.asset");
    ASSERT_TRUE(step([&] { return managerLoad.IsDone(); }));
    auto* manager = managerLoad.ResultAs<SceneInfoManager>();
    ASSERT_NE(manager, nullptr) << managerLoad.Error();
    manager->Initialize();
    bool persistentIn = false;
    SceneInfoManager::OnInitFinish().Subscribe([&](const bool&) { persistentIn = true; });
    ASSERT_TRUE(step([&] { return persistentIn; }));

    // Where each sliding part is, every frame from the scene's first frame on.
    const char* const parts[] = {"TopBar", "Title", "AddStamina", "Gift", "Pages"};
    std::map<std::string, std::vector<Vector3>> track;
    std::vector<bool> lockedWhileMoving;
    eachFrame = [&] {
        Transform* selection = SceneReferenceController::GameUiRoot()->Find("LevelSelection");
        if (!selection) return;
        for (const char* part : parts) track[part].push_back(selection->Find(part)->LocalPosition());
        lockedWhileMoving.push_back(!locks.empty());
    };
    SceneInfoManager::EnterScene("LevelSelectionScene");
    ASSERT_TRUE(step([&] { return track["TopBar"].size() >= 120; }));
    eachFrame = nullptr;

    EXPECT_TRUE(locks.empty()) << "the entry keeps input locked";
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        const std::vector<Vector3>& at = track[part];
        const Vector3 rest = at.back();
        // Away from its place at the start, in place well before two seconds.
        float farthest = 0;
        for (std::size_t i = 0; i < 10; ++i) farthest = std::max(farthest, (at[i] - rest).Magnitude());
        EXPECT_GT(farthest, 200.0f);
        EXPECT_LT((at[90] - rest).Magnitude(), 0.01f);
    }
    EXPECT_TRUE(lockedWhileMoving[5]) << "input is free while the parts are still moving";

    // The settings button: a tap reaches the node, which asks the settings panel to open.
    Transform* settings = SceneReferenceController::PanelUiRoot()->Find("SettingPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->GetGameObject()->ActiveInHierarchy());
    ScriptRunner runner(engine, Script::Parse("tap-object SettingsButton\nwait 40f\n", "settings.txt"));
    UiScripting::Attach(runner);
    ASSERT_TRUE(step([&] { return runner.Finished(); }));
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(settings->GetGameObject()->ActiveInHierarchy()) << "the settings panel did not open";
    AssetSystem::Get().Release(managerLoad);
}

}  // namespace
}  // namespace tx
