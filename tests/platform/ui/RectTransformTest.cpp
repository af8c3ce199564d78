/*
 * Checks how a reference-sized canvas maps to screen pixels, and how anchors, size delta and
 * anchored position place a rectangle under its parent. The first test only computes layouts; the
 * other two build object trees on a live Engine. No frame is stepped, so after a screen or parent
 * change the tests refresh the affected rectangles themselves before reading them.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace tx {
namespace {

// The size delta is relative to the anchors: with both at one point it is the size itself, while
// across stretched anchors it is added to the parent's span, so 0 means full width. The position
// is left to the caller.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                        Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetPivot(pivot);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(CanvasLayoutTest, FitsThePortraitReferenceToScreensOfEveryShape) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvasSize;
        Rect pixels;
    };
    // In the wide case the height sets the scale, 1080 / 1920 = 0.5625. The canvas then covers
    // 1080 * 0.5625 = 607.5 pixels, leaving (1920 - 607.5) / 2 = 656.25 at either side.
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}, {0, 0, 1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}, {0, 0, 540, 960}},
        {1080, 2340, 1, {1080, 2340}, {0, 0, 1080, 2340}},                // a tall phone: more canvas height
        {1920, 1080, 0.5625f, {1080, 1920}, {656.25f, 0, 607.5f, 1080}},  // a wide window: bars at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const CanvasLayout layout = CanvasLayout::For(c.w, c.h);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        ExpectVec(layout.canvasSize, c.canvasSize);
        EXPECT_NEAR(layout.pixelRect.x, c.pixels.x, 1e-3);
        EXPECT_NEAR(layout.pixelRect.width, c.pixels.width, 1e-3);
        ExpectVec(layout.ScreenToCanvas(layout.CanvasToScreen({100, 200})), {100, 200});
    }
}

TEST(RectTransformTest, StretchedAndPointAnchorsAtTwoWindowSizes) {
    Engine engine;
    Screen::Get().SetScreenSize(1080, 1920);
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* canvasRect = root->GetComponent<RectTransform>();
    // A bar along the top, full width, 200 high, pivot at its top.
    RectTransform* bar = MakeRect("Bar", root->GetTransform(), {0, 1}, {1, 1}, {0, 200}, {0.5f, 1});
    bar->SetAnchoredPosition({0, 0});
    // A button in the bar's right end.
    RectTransform* button = MakeRect("Button", bar->GetTransform(), {1, 0.5f}, {1, 0.5f}, {100, 100});
    button->SetAnchoredPosition({-60, 0});

    ExpectVec(canvasRect->Size(), {1080, 1920});
    ExpectVec(bar->Size(), {1080, 200});
    auto corners = button->GetWorldCorners();  // world units below a root canvas are screen pixels
    // The bar spans y 1720..1920, so the middle of its right edge is (1080, 1820). The button's
    // centre is 60 left of that, and half its size puts corner 0 at (970, 1770) and corner 2 at
    // (1070, 1870).
    ExpectVec({corners[0].x, corners[0].y}, {1080 - 110, 1920 - 150});
    ExpectVec({corners[2].x, corners[2].y}, {1080 - 10, 1920 - 50});

    // A taller, half-size window: the canvas grows, the bar stays at the top.
    Screen::Get().SetScreenSize(540, 1170);
    // The canvas has to take its new size before the refresh can hand it down to the bar and the
    // button.
    canvas->ApplyScreen();
    canvasRect->RefreshHierarchy();
    ExpectVec(canvasRect->Size(), {1080, 2340});
    ExpectVec(bar->AnchoredPosition(), {0, 0});
    ExpectVec(button->AnchoredPosition(), {-60, 0});
    corners = button->GetWorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {(1080 - 110) * 0.5f, (2340 - 150) * 0.5f});
    ExpectVec({corners[2].x, corners[2].y}, {(1080 - 10) * 0.5f, (2340 - 50) * 0.5f});
}

TEST(RectTransformTest, MovesOfTheTransformShowInTheAnchoredPositionAndSurviveAParentResize) {
    Engine engine;
    GameObject* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 400});
    RectTransform* child = MakeRect("Child", parentGo->GetTransform(), {0, 0}, {0, 0}, {50, 50});
    child->SetAnchoredPosition({10, 20});
    // Local positions count from the parent's pivot at its centre, so the lower left anchor is at
    // (-200, -200) and (10, 20) is added.
    ExpectVec({child->GetTransform()->LocalPosition().x, child->GetTransform()->LocalPosition().y}, {-190, -180});

    child->GetTransform()->SetLocalPosition({-150, -180, 0});  // a tween moves it 40 to the right
    ExpectVec(child->AnchoredPosition(), {50, 20});
    parent->SetSizeDelta({600, 400});
    child->Refresh();
    ExpectVec(child->AnchoredPosition(), {50, 20});
    // The wider parent moves the anchor from -200 to -300, and -300 + 50 = -250.
    ExpectVec({child->GetTransform()->LocalPosition().x, 0}, {-250, 0});

    // Anchors changed in code keep the anchored position too.
    child->SetAnchors({1, 1}, {1, 1});
    ExpectVec(child->AnchoredPosition(), {50, 20});

    child->SetSizeWithCurrentAnchors(0, 80);
    ExpectVec(child->Size(), {80, 50});
    child->SetAnchors({0, 0}, {1, 0});
    // The anchors now span the parent's width of 600, so a width of 80 takes a delta of 80 - 600 =
    // -520.
    child->SetSizeWithCurrentAnchors(0, 80);
    ExpectVec(child->Size(), {80, 50});
    ExpectVec(child->SizeDelta(), {-520, 50});
}

}  // namespace
}  // namespace tx
