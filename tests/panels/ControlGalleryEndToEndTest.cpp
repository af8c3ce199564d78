// The control gallery from the shipped content, played by a script on a half-size screen:
// it renders, a tap reaches the button (as a click and as a pointer message), a drag moves
// the slider, a tap switches the toggle, and the screen shows a picture, not one colour.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "boot/BootStage.h"
#include "boot/GameRoles.h"
#include "boot/GameTypes.h"
#include "messages/EventMessage.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/backend/UiScripting.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "support/TempFolder.h"
#include "panels/ControlGalleryScript.h"

namespace tx {
namespace {

// Packs the shipped content into a temporary folder, starts the game on it, enters the
// ControlGallery scene and lets a ScriptRunner work its controls. The order matters: the packed
// folder must exist before AssetSystem is pointed at it, and the scene manager must be loaded and
// initialised before a scene is entered. Waiting goes through the `step` lambda, which runs frames
// until a condition holds. DistinctColours then judges the picture from every third pixel both
// ways, 180 x 320 samples on a 540 x 960 screen.
int DistinctColours(const Framebuffer& frame) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame.Height(); y += 3)
        for (int x = 0; x < frame.Width(); x += 3) colours.insert(frame.PixelAt(x, y));
    return static_cast<int>(colours.size());
}

TEST(ControlGalleryEndToEnd, AScriptTapsDragsAndSwitchesTheShippedGallery) {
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
    RenderService::Get().SetEnabled(true);
    RegisterGameTypes();
    ASSERT_NE(BootStage::Create(BootStage::TemplateFile(std::filesystem::path(TANXUN_SOURCE_DIR) / "content")),
              nullptr);
    UseAssetSystemForScenes();
    auto step = [&](const std::function<bool()>& done) {
        // The limit turns a load that never ends into a failed assertion instead of a hang. `done`
        // is asked once more after the loop, so a condition met on the last frame still counts.
        for (int i = 0; i < 100000 && !done(); ++i) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();  // loads finish on worker threads
        }
        return done();
    };

    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + (folder.Path() / "packed").string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    ASSERT_TRUE(step([&] { return ready; }));
    // The handle is kept until the end of the test, because `manager` comes from this asset and is
    // in use while the gallery runs.
    AssetHandle managerLoad = AssetSystem::Get().Load("Assets/Config/SceneInfoManager.asset");
    ASSERT_TRUE(step([&] { return managerLoad.IsDone(); }));
    auto* manager = managerLoad.ResultAs<SceneInfoManager>();
    ASSERT_NE(manager, nullptr) << managerLoad.Error();
    manager->Initialize();
    SceneInfoManager::EnterScene("ControlGallery");
    // Entering takes a number of frames, and until it is done there may be no current scene, hence
    // the null check before the name.
    ASSERT_TRUE(step([&] {
        const SceneInfo* current = SceneInfoManager::CurrentScene();
        return current && current->Name() == "ControlGallery";
    }));
    Transform* gallery = SceneReferenceController::GameUiRoot()->Find("ControlGallery");
    ASSERT_NE(gallery, nullptr);

    std::vector<std::string> clicked;
    // Hears every EventMessage on the broker and keeps only pointer clicks, noting the string each
    // one carries.
    Disposable messages = MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage& m) {
        if (m.IsType(EventMessageType::PointerEventType, EventTypeValue(PointerEventType::PointerClick)))
            clicked.push_back(m.passingString);
    });

    std::vector<std::string> shots;
    Framebuffer firstShot;
    // The drag ends at x 760, beyond the 540 pixels of the screen, so script positions are not
    // screen pixels. The log waits hold the script until the game has handled a tap.
    ScriptRunner runner(engine, Script::Parse(R"(
wait 20f
screenshot gallery
tap-object GalleryButton
wait-log "gallery: button clicked 1" 3
drag 300 880 760 880 0.3
wait 5f
tap-object GalleryToggle
wait-log "gallery: toggle off" 3
screenshot after
)",
                                              "gallery.txt"));
    UiScripting::Attach(runner);
    runner.SetScreenshotTaker([&](const std::filesystem::path& path) {
        shots.push_back(path.filename().string());
        // Copies the frame, since later drawing would change it. The name is already in `shots`,
        // so a size of 1 means the first picture.
        if (shots.size() == 1) firstShot = RenderService::Get().Frame();
        // Only the file name is kept from the runner's path, so the pictures land in the temporary
        // folder.
        return RenderService::Get().Frame().SavePng(folder.Path() / path.filename());
    });
    ASSERT_TRUE(step([&] { return runner.Finished(); }));
    // Finished does not mean that the script succeeded, so failure is asked for separately.
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();

    EXPECT_EQ(shots, (std::vector<std::string>{"gallery.png", "after.png"}));
    EXPECT_EQ(firstShot.Width(), 540);
    EXPECT_GT(DistinctColours(firstShot), 40) << "the gallery drew next to nothing";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "after.png"));

    // Exactly one entry: neither the drag nor the tap on the toggle may add a click message.
    EXPECT_EQ(clicked, std::vector<std::string>{"GalleryButton"});
    EXPECT_EQ(gallery->GetGameObject()->GetComponent<ControlGalleryScript>()->Clicks(), 1);
    EXPECT_GT(gallery->Find("GallerySlider")->GetComponent<Slider>()->Value(), 0.8f);
    EXPECT_FALSE(gallery->Find("GalleryToggle")->GetComponent<Toggle>()->IsOn());
    // The subscription writes into the local `clicked`, so it is ended before that goes.
    messages.Dispose();
    AssetSystem::Get().Release(managerLoad);
}

}  // namespace
}  // namespace tx
