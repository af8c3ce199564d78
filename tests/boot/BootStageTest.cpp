// The persistent stage read from the content: what the shipped one publishes, and stage files
// the game cannot start on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "boot/BootStage.h"
#include "boot/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/SceneReferenceController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

TEST(BootStage, TheShippedStagePublishesItsRootsCameraAndDispatcher) {
    Engine engine;
    RegisterGameTypes();
    GameObject* game = BootStage::Create(BootStage::TemplateFile(std::filesystem::path(TANXUN_SOURCE_DIR) / "content"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Name(), "Game");
    EXPECT_EQ(World::Get().LiveScene().Roots().size(), 2u) << "the stage and the boot object's own root";

    // The cast also fails on a null camera, so the assertion covers both a missing camera and one
    // of another type.
    auto* camera = dynamic_cast<Camera*>(SceneReferenceController::SceneCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsMain());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 9.6f);
    ASSERT_NE(SceneReferenceController::GameRoot(), nullptr);
    EXPECT_EQ(SceneReferenceController::GameRoot()->GetComponent<Canvas>(), nullptr) << "the world root is no canvas";
    // The orders rise from game interface to panels to masks, so each layer draws over the one
    // before. The world root is checked apart, since it must not be a canvas.
    const struct {
        Transform* root;
        int order;
    } canvases[] = {{SceneReferenceController::GameUiRoot(), 0},
                    {SceneReferenceController::PanelUiRoot(), 100},
                    {SceneReferenceController::MaskRoot(), 200}};
    for (const auto& c : canvases) {
        ASSERT_NE(c.root, nullptr);
        // Comes after the null check because building the trace text already follows the pointer.
        SCOPED_TRACE(c.root->GetGameObject()->Name());
        ASSERT_NE(c.root->GetComponent<Canvas>(), nullptr);
        EXPECT_EQ(c.root->GetComponent<Canvas>()->SortingOrder(), c.order);
        // Pointer input reaches a canvas's graphics through its raycaster, so a canvas without one
        // would draw but not react.
        EXPECT_NE(c.root->GetComponent<GraphicRaycaster>(), nullptr);
        EXPECT_TRUE(c.root->GetGameObject()->ActiveInHierarchy());
    }
    // Comparing the owning object shows that the dispatcher came with the stage.
    EXPECT_EQ(MainLoopDispatcher::Instance()->GetGameObject(), game) << "the stage's dispatcher, not a second one";
}

TEST(BootStage, AStageTheGameCannotStartOnIsRefusedNamingTheFileAndPlacesNothing) {
    test::TempFolder folder;
    // The cases fail at successive depths: no file, text that is not JSON, a stage without the
    // controller, and a controller that sets three roots, all to one object, and leaves out the
    // fourth. `says` is the part of the error that tells them apart.
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* says;
    } cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"not json", "{ nope", "cannot be read"},
        {"no controller", R"({"name": "Game", "children": [{"name": "GameRoot"}]})", "no SceneReferenceController"},
        {"a root missing", R"({"name": "Game", "components": [{"$type": "SceneReferenceController",
            "gameRoot": {"path": "GameRoot"}, "gameUiRoot": {"path": "GameRoot"}, "panelUiRoot": {"path": "GameRoot"}}],
            "children": [{"name": "GameRoot"}]})",
         "four roots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so that objects left by one could not show up in the next
        // one's root count.
        Engine engine;
        RegisterGameTypes();
        const std::filesystem::path file = folder.Path() / (std::string(c.name) + ".template.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Create reads it.
        if (c.text) std::ofstream(file) << c.text;
        test::LogCapture log;
        EXPECT_EQ(BootStage::Create(file), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.says));
        // The file name comes from the case's name, so this also shows that the error speaks of
        // this case's file.
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        // Holds for the last two cases too, whose JSON is readable: a refused stage leaves no
        // half-built objects behind.
        EXPECT_TRUE(World::Get().LiveScene().Roots().empty());
    }
}

}  // namespace
}  // namespace tx
