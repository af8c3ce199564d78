/*
 * Checks which objects lie under a screen point and in what order, what rectangle an object covers
 * on screen, and when pre-draw hooks run. Most tests place a few images around {50, 100}, step a
 * frame so the scene is up to date, and compare the names hit, topmost first. Drawing order
 * decides that list: later siblings and higher canvases come first, and world objects come after
 * the interface. The rest compare rectangles or drawn pixels with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/Quaternion.h"
#include "platform/input/RectRaycaster.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiLocator.h"
#include "platform/ui/UiTestSupport.h"

namespace tx {
namespace {

using Names = std::vector<std::string>;

class GraphicRaycasterTest : public test::UiStage {};

// Three targets overlap at {50, 100}, and the one created last is on top. Back spans x 20 to 80
// and Front 40 to 60, so x 25 finds Back alone.
TEST_F(GraphicRaycasterTest, TopmostFirstAndOnlyWhatMayBeHit) {
    MakeImage("Back", {50, 100}, {60, 60});
    Image* front = MakeImage("Front", {50, 100}, {20, 20});
    Image* ghost = MakeImage("Ghost", {50, 100}, {20, 20});
    ghost->SetRaycastTarget(false);
    GameObject* panel = GameObject::Create("Panel", canvasObject->GetTransform());
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeImage("InPanel", {50, 100}, {20, 20}, panel->GetTransform());
    Frame();

    EXPECT_EQ(HitNames({50, 100}), (Names{"InPanel", "Front", "Back"}));
    EXPECT_EQ(HitNames({25, 100}), (Names{"Back"}));
    EXPECT_EQ(HitNames({5, 5}), Names{});

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({50, 100}), (Names{"Front", "Back"}));
    front->GetGameObject()->SetActive(false);
    EXPECT_EQ(HitNames({50, 100}), (Names{"Back"}));
    front->GetGameObject()->SetActive(true);
    front->GetTransform()->SetAsFirstSibling();  // drawn first now, under Back
    EXPECT_EQ(HitNames({50, 100}), (Names{"Back", "Front"}));

    // A switched-off canvas is not hit at all.
    canvasObject->SetActive(false);
    EXPECT_EQ(HitNames({50, 100}), Names{});
}

TEST_F(GraphicRaycasterTest, MasksAndRotationDecideWhereAGraphicIsHit) {
    Image* viewport = MakeImage("Viewport", {50, 100}, {40, 40});
    viewport->SetRaycastTarget(false);
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    MakeImage("Row", {50, 100}, {80, 10}, viewport->GetTransform());  // sticks out of the viewport
    Image* bar = MakeImage("Bar", {50, 150}, {60, 10});
    Frame();

    // The viewport spans x 30 to 70 and the row 10 to 90, so x 60 lies in both and x 80 on the row
    // only. The viewport takes no hits itself but still clips its child.
    EXPECT_EQ(HitNames({60, 100}), (Names{"Row"}));
    EXPECT_EQ(HitNames({80, 100}), Names{});  // on the row, outside the mask
    EXPECT_EQ(HitNames({75, 150}), (Names{"Bar"}));

    // Flat, the bar spans x 20 to 80 and y 145 to 155; upright it spans x 45 to 55 and y 120 to
    // 180. The point {75, 150} therefore leaves it and {50, 175} enters it.
    bar->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // now upright: 10 × 60
    EXPECT_EQ(HitNames({75, 150}), Names{});
    EXPECT_EQ(HitNames({50, 175}), (Names{"Bar"}));

    const auto rect = UiLocator::ScreenRectOf(bar->GetGameObject());
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->x, 45, 1e-3);
    EXPECT_NEAR(rect->y, 120, 1e-3);
    EXPECT_NEAR(rect->width, 10, 1e-3);
    EXPECT_NEAR(rect->height, 60, 1e-3);
}

TEST_F(GraphicRaycasterTest, InterfaceIsHitBeforeTheWorldAndHigherCanvasesFirst) {
    test::RectRaycaster world(RaycasterLayer::World);
    EventSystem::Get().AddRaycaster(world);
    GameObject* tile = GameObject::Create("Tile");
    // The tile covers both points tested below, so it closes each list.
    world.Add(tile, 0, 0, 100, 200);
    MakeImage("Button", {50, 100}, {20, 20});

    GameObject* popupObject = GameObject::Create("Popup");
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->SetReferenceResolution({100, 200});
    popupObject->AddComponent<GraphicRaycaster>();
    GameObject* dim = GameObject::Create("Dim", popupObject->GetTransform());
    dim->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
    dim->AddComponent<Image>();
    Frame();

    // Same sorting order: the later root canvas is drawn on top.
    EXPECT_EQ(HitNames({50, 100}), (Names{"Dim", "Button", "Tile"}));
    popup->SetSortingOrder(-1);
    EXPECT_EQ(HitNames({50, 100}), (Names{"Button", "Dim", "Tile"}));
    EXPECT_EQ(HitNames({10, 10}), (Names{"Tile"}));
}

// The locator reads rectangles in screen pixels, which follow the window.
TEST_F(GraphicRaycasterTest, LocatorGivesScreenRectanglesOfInterfaceObjectsOnly) {
    Image* image = MakeImage("Box", {50, 100}, {40, 20});
    Frame();
    auto rect = UiLocator::ScreenRectOf(image->GetGameObject());
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->x, 30, 1e-3);
    EXPECT_NEAR(rect->width, 40, 1e-3);

    // The window is wider but no taller, so the box keeps its size and stays centred, now at {200,
    // 100}: its left edge is 200 − 20 = 180 and its y is 100 − 10 = 90.
    Screen::Get().SetScreenSize(400, 200);
    Frame();
    rect = UiLocator::ScreenRectOf(image->GetGameObject());
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->x, 180, 1e-3);
    EXPECT_NEAR(rect->y, 90, 1e-3);

    EXPECT_FALSE(UiLocator::ScreenRectOf(nullptr).has_value());
    EXPECT_FALSE(UiLocator::ScreenRectOf(GameObject::Create("World object")).has_value());
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<RectTransform>();
    EXPECT_FALSE(UiLocator::ScreenRectOf(loose).has_value());
}

// Layout code registers before the canvas draws; what it changes reaches the children in the
// same frame.
TEST_F(GraphicRaycasterTest, PreDrawHooksRunBetweenTheRefreshes) {
    GameObject* panelObject = GameObject::Create("Panel", canvasObject->GetTransform());
    auto* panel = panelObject->AddComponent<RectTransform>();
    panel->SetSizeDelta({20, 20});
    // A strip along the panel's right edge.
    Image* strip = MakeImage("Strip", {50, 100}, {10, 0}, panel->GetTransform());
    RectTransform* stripRect = strip->GetRectTransform();
    stripRect->SetPivot({1, 0.5f});
    stripRect->SetAnchors({1, 0}, {1, 1});
    stripRect->SetAnchoredPosition({0, 0});
    int runs = 0;
    // The hook widens the panel from 20 to 60, moving its right edge from 60 to 80. The strip is
    // anchored to that edge, so it lands at 70 to 80 only if rectangles are refreshed again after
    // the hook; otherwise it would be drawn at 50 to 60.
    const auto id = UiRenderer::Get().AddPreDrawHook([&] {
        ++runs;
        panel->SetSizeDelta({60, 20});
    });
    strip->SetColor({1, 0, 0, 1});
    Frame();
    EXPECT_EQ(runs, 1);
    frame.Resize(100, 200);
    frame.Clear(Color::Black());
    UiRenderer::Get().Draw(frame);
    EXPECT_TRUE(FillsExactly(test::kRedPixel, 70, 90, 80, 110));  // the panel's right edge moved from 60 to 80
    UiRenderer::Get().RemovePreDrawHook(id);
    Frame();
    // Still 1: neither the direct Draw nor the frame after the removal ran the hook again.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tx
