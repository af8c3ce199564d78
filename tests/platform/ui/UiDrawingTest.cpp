#include <gtest/gtest.h>

#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestSupport.h"

namespace tx {
namespace {

using test::kBlack;
using test::kBluePixel;
using test::kGreenPixel;
using test::kRedPixel;
using test::kWhitePixel;

class UiDrawingTest : public test::UiStage {};

// The canvas follows the window: a narrower screen scales it down, a wider one keeps the
// height and leaves bars at the sides that the interface does not draw into.
TEST_F(UiDrawingTest, SolidImageFollowsTheCanvasScaleAndTheLetterbox) {
    MakeImage("Box", {50, 100}, {40, 20}, nullptr, {1, 0, 0, 1});
    auto* background = MakeImage("Background", {50, 100}, {10, 10}, nullptr, {0, 0, 1, 1});
    auto* bgRect = background->GetRectTransform();
    bgRect->SetAnchors({0, 0}, {1, 1});
    bgRect->SetSizeDelta({0, 0});
    bgRect->SetAnchoredPosition({0, 0});
    background->GetTransform()->SetAsFirstSibling();

    struct Case {
        int w, h;
        int x0, y0, x1, y1;  // the box in pixels
        int canvasX0, canvasX1;
    };
    const Case cases[] = {
        {100, 200, 30, 90, 70, 110, 0, 100},
        {50, 100, 15, 45, 35, 55, 0, 50},         // half size
        {400, 200, 180, 90, 220, 110, 150, 250},  // wider: bars of 150 pixels each side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::Get().SetScreenSize(c.w, c.h);
        Draw();
        EXPECT_TRUE(FillsExactly(kRedPixel, c.x0, c.y0, c.x1, c.y1));
        EXPECT_EQ(Count(kBluePixel) + Count(kRedPixel), (c.canvasX1 - c.canvasX0) * c.h);
        EXPECT_EQ(Count(kBlack, 0, 0, c.canvasX0, c.h), c.canvasX0 * c.h);
        EXPECT_EQ(frame.PixelAt(c.canvasX0, 0), kBluePixel);
        EXPECT_EQ(frame.PixelAt(c.canvasX1 - 1, c.h - 1), kBluePixel);
    }
}

TEST_F(UiDrawingTest, SpriteIsStretchedOverTheRectangleAndTintedByTheColour) {
    // Rows top first: red green / blue white.
    Sprite* sprite = MakeSprite({{kRedPixel, kGreenPixel}, {kBluePixel, kWhitePixel}});
    Image* image = MakeImage("Picture", {50, 100}, {40, 40});
    image->SetSprite(sprite);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 30, 100, 50, 120));
    EXPECT_TRUE(FillsExactly(kGreenPixel, 50, 100, 70, 120));
    EXPECT_TRUE(FillsExactly(kBluePixel, 30, 80, 50, 100));
    EXPECT_TRUE(FillsExactly(kWhitePixel, 50, 80, 70, 100));

    image->SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_EQ(frame.PixelAt(60, 90), 0x808080FF);  // white at half alpha over black

    // The override is drawn while set; a sprite-less image is a solid rectangle of its colour.
    Sprite* green = MakeSprite({{kGreenPixel}});
    image->SetColor(Color::White());
    image->SetOverrideSprite(green);
    Draw();
    EXPECT_TRUE(FillsExactly(kGreenPixel, 30, 80, 70, 120));
    image->SetOverrideSprite(nullptr);
    image->SetSprite(nullptr);
    image->SetColor({0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(FillsExactly(kBluePixel, 30, 80, 70, 120));
}

TEST_F(UiDrawingTest, NativeSizeAndPreservedAspect) {
    Sprite* wide = MakeSprite(std::vector<std::vector<std::uint32_t>>(10, std::vector<std::uint32_t>(20, kRedPixel)));
    Image* image = MakeImage("Picture", {50, 100}, {40, 40});
    image->SetSprite(wide);
    image->SetPreserveAspect(true);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 30, 90, 70, 110));  // 40 × 20, centred by the pivot

    image->SetNativeSize();
    EXPECT_FLOAT_EQ(image->GetRectTransform()->Size().x, 20);
    EXPECT_FLOAT_EQ(image->GetRectTransform()->Size().y, 10);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 40, 95, 60, 105));
}

TEST_F(UiDrawingTest, CanvasGroupsMultiplyTheirAlphaUnlessTheyIgnoreTheirParents) {
    GameObject* outer = GameObject::Create("Outer", canvasObject->GetTransform());
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    GameObject* inner = GameObject::Create("Inner", outer->GetTransform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    MakeImage("A", {25, 100}, {20, 20}, outer->GetTransform(), {1, 0, 0, 1});
    MakeImage("B", {75, 100}, {20, 20}, inner->GetTransform(), {1, 0, 0, 1});

    Draw();
    EXPECT_EQ(Channel(frame.PixelAt(25, 100), 0), 128);
    EXPECT_EQ(Channel(frame.PixelAt(75, 100), 0), 64);

    innerGroup->SetIgnoreParentGroups(true);
    Draw();
    EXPECT_EQ(Channel(frame.PixelAt(75, 100), 0), 128);

    outerGroup->SetAlpha(0);  // an animation fading the group out
    innerGroup->SetIgnoreParentGroups(false);
    Draw();
    EXPECT_EQ(Count(kBlack), 100 * 200);

    outerGroup->SetAnimatedAlpha(1);
    outerGroup->SetEnabled(false);  // a switched-off group counts as absent
    Draw();
    EXPECT_EQ(Channel(frame.PixelAt(25, 100), 0), 255);
    EXPECT_EQ(Channel(frame.PixelAt(75, 100), 0), 128);
}

TEST_F(UiDrawingTest, MasksClipEverythingBelowThemAndIntersectWhenNested) {
    Image* outer = MakeImage("Outer", {45, 100}, {30, 60}, nullptr, {0, 0, 1, 1});  // x 30..60
    outer->GetGameObject()->AddComponent<RectMask2D>();
    Image* inner = MakeImage("Inner", {55, 100}, {30, 20}, outer->GetTransform(), {0, 1, 0, 1});  // x 40..70
    inner->GetGameObject()->AddComponent<RectMask2D>();
    MakeImage("Content", {50, 100}, {80, 80}, inner->GetTransform(), {1, 0, 0, 1});

    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 40, 90, 60, 110));
    EXPECT_EQ(Count(kGreenPixel), 0);                 // the inner mask's own picture lies below its content
    EXPECT_EQ(Count(kBluePixel), 30 * 60 - 20 * 20);  // a mask does not clip its own picture

    // A Mask clips the same way and may hide its own picture.
    outer->GetGameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    auto* mask = outer->GetGameObject()->AddComponent<Mask>();
    mask->SetShowMaskGraphic(false);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 40, 90, 60, 110));
    EXPECT_EQ(Count(kBluePixel), 0);

    // Without the inner mask the content fills the outer one; a rotated mask clips along its sides.
    inner->GetGameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 30, 70, 60, 130));
    outer->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // now 60 wide, 30 high
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 15, 85, 75, 115));
}

// Quadrants of a 40 × 40 image centred at (50, 100) (on a pixel corner); a pixel is sampled
// inside each quadrant and on the lines between them.
TEST_F(UiDrawingTest, FilledImagesShowTheirFillAmount) {
    Image* image = MakeImage("Ring", {50, 100}, {40, 40}, nullptr, {1, 0, 0, 1});
    image->SetType(ImageType::Filled);
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const Case cases[] = {
        {"radial from the top, a quarter", FillMethod::Radial360, Image::kRadialTop, true, 0.25f, false, true, false,
         false},
        {"radial from the top, a half", FillMethod::Radial360, Image::kRadialTop, true, 0.5f, false, true, false, true},
        {"radial from the top, three quarters", FillMethod::Radial360, Image::kRadialTop, true, 0.75f, false, true,
         true, true},
        {"radial from the bottom", FillMethod::Radial360, Image::kRadialBottom, true, 0.25f, false, false, true, false},
        {"radial anticlockwise", FillMethod::Radial360, Image::kRadialTop, false, 0.25f, true, false, false, false},
        {"radial empty", FillMethod::Radial360, Image::kRadialTop, true, 0, false, false, false, false},
        {"radial full", FillMethod::Radial360, Image::kRadialTop, true, 1, true, true, true, true},
        {"horizontal from the left", FillMethod::Horizontal, Image::kOriginLeft, true, 0.5f, true, false, true, false},
        {"horizontal from the right", FillMethod::Horizontal, Image::kOriginRight, true, 0.5f, false, true, false,
         true},
        {"vertical from the top", FillMethod::Vertical, Image::kOriginTop, true, 0.5f, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draw();
        EXPECT_EQ(Count(kRedPixel, 30, 100, 50, 120) == 400, c.upperLeft);
        EXPECT_EQ(Count(kRedPixel, 50, 100, 70, 120) == 400, c.upperRight);
        EXPECT_EQ(Count(kRedPixel, 30, 80, 50, 100) == 400, c.lowerLeft);
        EXPECT_EQ(Count(kRedPixel, 50, 80, 70, 100) == 400, c.lowerRight);
        EXPECT_EQ(Count(kRedPixel) % 400, 0);  // whole quadrants, nothing else
    }
}

// Past half a turn a radial fill is drawn in two parts; a pixel on the line between them is
// drawn once, not blended twice.
TEST_F(UiDrawingTest, RadialFillPastHalfATurnBlendsEachPixelOnce) {
    Image* image = MakeImage("Ring", {50.5f, 100.5f}, {21, 21}, nullptr, {1, 0, 0, 0.5f});  // centre on pixel (50, 100)
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(Image::kRadialTop);
    image->SetFillAmount(0.75f);
    Draw();
    for (int y = 90; y <= 110; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Channel(frame.PixelAt(50, y), 0), 128);
    }
    EXPECT_EQ(frame.PixelAt(45, 105), kBlack);  // upper left stays empty
    EXPECT_EQ(Channel(frame.PixelAt(45, 95), 0), 128);
}

// The render service draws the world, then the interface over it; a graphic's material reaches
// the rasteriser.
TEST_F(UiDrawingTest, RenderServiceDrawsTheInterfaceOverTheWorld) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor({0, 1, 0, 1});
    Image* ring = MakeImage("Ring", {50, 100}, {40, 40}, nullptr, {1, 0, 0, 1});
    Material progress("progress");
    progress.SetFloat("_Progress", 0.25f);
    ring->SetMaterial(progress);
    RenderService::Get().SetEnabled(true);
    Frame();
    const Framebuffer& shown = RenderService::Get().Frame();
    EXPECT_EQ(shown.PixelAt(60, 110), kRedPixel);    // upper right of the ring
    EXPECT_EQ(shown.PixelAt(40, 110), kGreenPixel);  // the rest shows the world
    EXPECT_EQ(shown.PixelAt(60, 90), kGreenPixel);
    EXPECT_EQ(shown.PixelAt(5, 5), kGreenPixel);
}

}  // namespace
}  // namespace tx
