/*
 * Checks how the orthographic camera maps between pixels and world units, how a fit width changes
 * that mapping, which settings are refused, and which camera counts as the main one. The tests
 * create their own engine, and a fresh one for each table row, so screen size and cameras do not
 * leak between cases. The screen size must be set for the expected numbers to hold, since the
 * mapping is derived from the current width and height.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// The tolerance absorbs float rounding in the conversions. A failure is reported at these lines,
// so the table loops add a trace that names the row.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST(CameraTest, ScreenAndWorldPointsMapBothWaysAtTwoScreenSizes) {
    struct Case {
        int width, height;
        // Half of the visible height in world units, hence the factor 2 in the pixels-per-unit
        // check.
        float orthographicSize;
        Vector3 eye;
        Vector3 lowerLeftWorld;  // where screen (0, 0) lands
    };
    // Row two: 20 px / (2 * 2) gives 5 px per unit, so 40 px show 8 units. The left edge is 3 - 4
    // = -1 and the bottom is -1 - 2 = -3.
    const Case cases[] = {
        {1080, 1920, 9.6f, {0, 0, -10}, {-5.4f, -9.6f, -10}},   // 100 px per unit
        {40, 20, 2, {3, -1, -10}, {3 - 4.0f, -1 - 2.0f, -10}},  // 5 px per unit, camera moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine engine;
        Screen::Get().SetScreenSize(c.width, c.height);
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(c.orthographicSize);
        camera->GetTransform()->SetPosition(c.eye);
        EXPECT_EQ(camera->PixelWidth(), c.width);
        EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), c.height / (2 * c.orthographicSize));

        ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), c.lowerLeftWorld);
        // The third screen coordinate is the distance in front of the eye: 10 from an eye at z =
        // -10 lands at z = 0, while 0 stays at the eye's own depth.
        ExpectNear(camera->ScreenToWorldPoint({c.width * 0.5f, c.height * 0.5f, 10}), {c.eye.x, c.eye.y, 0});
        ExpectNear(camera->WorldToScreenPoint({c.eye.x, c.eye.y + c.orthographicSize, 0}),
                   {c.width * 0.5f, static_cast<float>(c.height), 10});
        // Points away from the centre at different depths; mapping there and back must return all
        // three coordinates.
        for (Vector3 screen : {Vector3{0, 0, 1}, Vector3{17, 3, 5}, Vector3{c.width - 1.0f, c.height - 1.0f, 0}}) {
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
        }
    }
}

TEST(CameraTest, AScreenResizeChangesTheMappingAtOnce) {
    Engine engine;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(1);
    Screen::Get().SetScreenSize(100, 100);
    ExpectNear(camera->ScreenToWorldPoint({100, 100, 0}), {1, 1, 0});
    Screen::Get().SetScreenSize(200, 100);
    // Height still shows 2 units, so the scale stays at 50 px per unit, and the right edge is (200
    // - 100) / 50 = 2.
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 0}), {2, 1, 0});
}

TEST(CameraTest, RefusesSizesThatShowNothing) {
    Engine engine;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(3);
    camera->SetOrthographicSize(0);
    camera->SetOrthographicSize(-2);
    // Refused values leave the last good one in place; they are not clamped.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
    Screen::Get().SetScreenSize(0, -5);
    // Screen sizes are clamped to 1 instead, so a division by width or height does not meet zero.
    EXPECT_EQ(Screen::Get().Width(), 1);
    EXPECT_EQ(Screen::Get().Height(), 1);
}

TEST(CameraTest, MainIsTheFirstOnCameraTaggedMainElseTheFirstOnCamera) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), plain);
    auto* tagged = GameObject::Create("Tagged")->AddComponent<Camera>();
    tagged->SetMain(true);
    // The tagged camera wins although the plain one was created earlier.
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
    tagged->SetEnabled(true);
    // A disabled component and an inactive object both count as off, and the choice falls back
    // each time without a step.
    tagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    plain->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// A camera that keeps 10.8 units of width in view: tall screens see more height, wide ones
// keep the height and see more width; without the fit the sides of a tall screen are cut.
TEST(CameraTest, AFitWidthStaysInViewOnEveryScreenShape) {
    struct Case {
        int width, height;
        float fitWidth;
        float visibleWidth, visibleHeight;  // in world units
    };
    // The visible height is the larger of 19.2 and fit width * height / width. For 720 x 1600 the
    // unfitted width would be 19.2 * 0.45 = 8.64, less than 10.8, so the height grows to 10.8 /
    // 0.45 = 24. For 480 x 800 it is 11.52, already enough, so nothing changes.
    const Case cases[] = {
        {540, 960, 10.8f, 10.8f, 19.2f},      // the reference shape
        {720, 1600, 10.8f, 10.8f, 24.0f},     // taller: the width is kept, more height shows
        {1920, 1080, 10.8f, 34.133f, 19.2f},  // wider: the height is kept
        {480, 800, 10.8f, 11.52f, 19.2f},     // a little wider than the reference
        {720, 1600, 0, 8.64f, 19.2f},         // no fit: the height is kept and the sides are cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " fit " + std::to_string(c.fitWidth));
        Engine engine;
        Screen::Get().SetScreenSize(c.width, c.height);
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);
        camera->SetFitWidth(c.fitWidth);
        const Vector3 lowerLeft = camera->ScreenToWorldPoint({0, 0, 0});
        const Vector3 upperRight = camera->ScreenToWorldPoint(
            {static_cast<float>(c.width), static_cast<float>(c.height), 0});
        EXPECT_NEAR(upperRight.x - lowerLeft.x, c.visibleWidth, 1e-2);
        EXPECT_NEAR(upperRight.y - lowerLeft.y, c.visibleHeight, 1e-2);
        // The orthographic size stays at 9.6 even when the fit enlarges the view, so code that
        // needs the real extent has to ask for this value.
        EXPECT_NEAR(camera->VisibleHalfHeight() * 2, c.visibleHeight, 1e-2);
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint({17, 3, 5})), {17, 3, 5});
    }
}

TEST(CameraTest, RefusesANegativeFitWidth) {
    Engine engine;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetFitWidth(4);
    // Zero is accepted here and means no fit, unlike the orthographic size, where zero is refused
    // as well.
    camera->SetFitWidth(-1);
    EXPECT_FLOAT_EQ(camera->FitWidth(), 4);
}

}  // namespace
}  // namespace tx
