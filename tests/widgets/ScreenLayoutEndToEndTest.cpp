// The shipped screens on phones and windows of other shapes than the 540 × 960 default: a
// landscape window, a small one, a very tall phone and a tall phone with a notch and a home
// bar. On each, every button a player can press on the level selection (front panel and grid)
// and on the kitchen's HUD lies on the screen and clear of the unsafe edges, and the kitchen's
// picture fills its viewport, which lies whole on the screen. Screenshots where
// TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "level/LevelState.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelSelectionRootScript.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// One screen to run the whole test on; shapes that give no insets keep the whole screen as safe
// area.
struct ScreenShape {
    const char* name;
    int width, height;
    ScreenInsets insets;
};

// GoogleTest finds this function by argument type, so it has to stay in the namespace of
// ScreenShape; without it a failing parameter is printed as raw bytes.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.name << " " << shape.width << "x" << shape.height;
}

// Each name becomes part of a test name and of the screenshot file names. GoogleTest needs the
// names to be unique and made of plain letters and digits.
const ScreenShape kShapes[] = {
    {"landscape", 1920, 1080, {}},
    {"small", 480, 800, {}},
    {"tall", 720, 1600, {}},
    {"notched", 1080, 2400, {0, 90, 0, 60}},
};

class LayoutRun : public test::ShippedGameRun {
public:
    // Options is static because it runs before the base class exists. The lambda below holds its
    // own copy of the prefix, as it is called long after this constructor's locals are gone.
    LayoutRun(const std::filesystem::path& folder, const ScreenShape& shape) : ShippedGameRun(folder, Options(shape)) {
        if (const char* dir = std::getenv("TANXUN_LEVEL_SHOTS")) {
            const std::string prefix = std::string(dir) + "/layout-" + shape.name + "-";
            screenshotTaker = [prefix](const std::filesystem::path& path) {
                // Only the last part of the requested path is kept: for the shape "small", a path
                // ending in "grid.png" is saved as "layout-small-grid.png" in the chosen folder.
                return RenderService::Get().Frame().SavePng(prefix + path.filename().string());
            };
        }
    }
    static test::ShippedGameOptions Options(const ScreenShape& shape) {
        test::ShippedGameOptions options;
        // Frames are drawn only when screenshots are wanted. The test's own checks read rectangles
        // and bounds, not pixels. The constructor asks for the same variable, so a screenshot
        // taker is never installed on a run that does not draw.
        options.drawFrames = std::getenv("TANXUN_LEVEL_SHOTS") != nullptr;
        options.screenWidth = shape.width;
        options.screenHeight = shape.height;
        options.safeAreaInsets = shape.insets;
        return options;
    }

    // The buttons on show below the interface roots whose rectangle leaves the safe area (in
    // screen pixels; half a pixel of rounding allowed), each as "name [x0, y0 – x1, y1]".
    static std::vector<std::string> ButtonsOutsideTheSafeArea(int& checked) {
        const ScreenRect safe = Screen::Get().SafeArea();
        std::vector<std::string> outside;
        // Reset here, so a caller can pass the same counter for screen after screen.
        checked = 0;
        for (Transform* root : {SceneReferenceController::GameUiRoot(), SceneReferenceController::PanelUiRoot()}) {
            if (!root) continue;
            for (Button* button : root->GetGameObject()->GetComponentsInChildren<Button>()) {
                const auto* rect = button->GetComponent<RectTransform>();
                // A button that is hidden, disabled or has no rectangle is neither checked nor
                // counted.
                if (!rect || !button->IsActiveAndEnabled()) continue;
                ++checked;
                const auto corners = rect->GetWorldCorners();
                const float tolerance = 0.5f;
                // Corner 0 is taken as the lowest x and y and corner 2 as the highest, which holds
                // for rectangles that are not turned or mirrored. With a safe area starting at x =
                // 0, a left edge at -0.4 passes and one at -0.6 is reported.
                if (corners[0].x >= safe.x - tolerance && corners[0].y >= safe.y - tolerance &&
                    corners[2].x <= safe.x + safe.width + tolerance && corners[2].y <= safe.y + safe.height + tolerance)
                    continue;
                char box[96];
                std::snprintf(box, sizeof box, " [%.0f, %.0f – %.0f, %.0f]", corners[0].x, corners[0].y, corners[2].x,
                              corners[2].y);
                outside.push_back(button->GetGameObject()->Name() + box);
            }
        }
        return outside;
    }

    // Without a taker no script is played, so the test takes the same steps whether or not
    // screenshots are wanted.
    std::string Shot(const std::string& name) { return screenshotTaker ? Play("screenshot " + name + "\n") : ""; }
};

::testing::AssertionResult AllOnScreen(const char* screen, int checked, const std::vector<std::string>& outside) {
    // An interface that failed to appear has no buttons outside the safe area either, so a count
    // of zero has to fail before the list is looked at.
    if (checked == 0) return ::testing::AssertionFailure() << screen << ": no button on show";
    if (outside.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << screen << ": " << outside.size() << " of " << checked << " buttons leave the safe area:";
    for (const std::string& line : outside) failure << "\n  " << line;
    return failure;
}

class ScreenLayoutEndToEndTest : public ::testing::TestWithParam<ScreenShape> {};

// One run walks through front panel, grid and level in the order a player would, and each step
// needs the screen the one before it opened. The layout checks use EXPECT, so a bad screen does
// not hide faults on later ones; the steps in between use ASSERT, because nothing after them makes
// sense if they fail.
TEST_P(ScreenLayoutEndToEndTest, EveryButtonStaysOnTheScreenAndThePictureFillsItsViewport) {
    const ScreenShape& shape = GetParam();
    // Declared before the run that uses it, so the folder is destroyed after the run.
    test::TempFolder folder;
    LayoutRun run(folder.Path(), shape);
    ASSERT_TRUE(run.booted);

    SceneInfoManager::EnterScene("LevelSelectionScene");
    // Entering the scene is not taken to finish at once: frames are stepped until the selection's
    // root object carries its script.
    ASSERT_TRUE(run.StepUntil([] {
        const Transform* root = SceneReferenceController::GameUiRoot()->Find("LevelSelection");
        return root && root->GetGameObject()->GetComponent<LevelSelectionRootScript>();
    }));
    run.Frames(100);
    int checked = 0;
    std::vector<std::string> outside = LayoutRun::ButtonsOutsideTheSafeArea(checked);
    EXPECT_TRUE(AllOnScreen("the front panel", checked, outside));
    ASSERT_EQ(run.Shot("selection"), "");

    ASSERT_EQ(run.Play("tap-object ClassicButton\nwait 40f\n"), "");
    outside = LayoutRun::ButtonsOutsideTheSafeArea(checked);
    EXPECT_TRUE(AllOnScreen("the grid", checked, outside));
    ASSERT_EQ(run.Shot("grid"), "");

    // Waiting for the log line ties the measurement to the level having started, not to a guessed
    // loading time.
    ASSERT_EQ(run.Play("tap-object Cell-Kitchen\nwait-log \"Kitchen in play\" 20\nwait 1s\n"), "");
    ASSERT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    outside = LayoutRun::ButtonsOutsideTheSafeArea(checked);
    EXPECT_TRUE(AllOnScreen("the kitchen's HUD", checked, outside));
    ASSERT_EQ(run.Shot("level"), "");

    const LevelRootScript* level = LevelRootScript::Instance();
    ASSERT_NE(level, nullptr);
    const GameObject* viewport = level->root ? level->root->GetGameObject() : nullptr;
    const SpriteMask* mask = viewport ? viewport->GetComponent<SpriteMask>() : nullptr;
    const SpriteRenderer* picture = level->main ? level->main->GetComponent<SpriteRenderer>() : nullptr;
    // The lines above turn a missing root, mask or main object into null, so the test stops here
    // with a failure instead of dereferencing it.
    ASSERT_TRUE(mask && picture);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The two opposite screen corners are converted to world units, the units in which the mask
    // and the picture give their bounds.
    const Vector3 low = camera->ScreenToWorldPoint({0, 0, 0});
    const Vector3 high = camera->ScreenToWorldPoint(
        {static_cast<float>(shape.width), static_cast<float>(shape.height), 0});
    const Bounds view = mask->WorldBounds();
    const Bounds drawn = picture->WorldBounds();
    const float e = 0.01f;
    // The two checks run in opposite directions: the viewport must lie inside the screen, and the
    // picture must reach at least as far as the viewport on each side.
    EXPECT_TRUE(view.min.x >= low.x - e && view.min.y >= low.y - e && view.max.x <= high.x + e &&
                view.max.y <= high.y + e)
        << "the viewport [" << view.min.x << ", " << view.min.y << " – " << view.max.x << ", " << view.max.y
        << "] leaves the screen [" << low.x << ", " << low.y << " – " << high.x << ", " << high.y << "]";
    EXPECT_TRUE(drawn.min.x <= view.min.x + e && drawn.min.y <= view.min.y + e && drawn.max.x >= view.max.x - e &&
                drawn.max.y >= view.max.y - e)
        << "the picture [" << drawn.min.x << ", " << drawn.min.y << " – " << drawn.max.x << ", " << drawn.max.y
        << "] leaves part of the viewport [" << view.min.x << ", " << view.min.y << " – " << view.max.x << ", "
        << view.max.y << "] empty";
    // Portrait screens show the viewport's whole width, edge to edge.
    if (shape.height >= shape.width * 1920 / 1080) {
        // The condition is integer arithmetic, worked from left to right. 720 x 1600 gives 720 *
        // 1920 / 1080 = 1280 and is checked; 480 x 800 gives 853, more than its height of 800, and
        // is not.
        EXPECT_NEAR(view.Size().x, high.x - low.x, 0.05f) << "the viewport does not span the screen's width";
    }
    // The text after << is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutEndToEndTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tx
