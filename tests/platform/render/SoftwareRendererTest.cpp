#include "platform/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path

namespace tx {
namespace {

using test::kBackground;
using test::kBlue;
using test::kGreen;
using test::kRed;

class SoftwareRendererTest : public test::RenderStage {};

TEST_F(SoftwareRendererTest, TwoUnitSpriteAtTheOriginCoversItsPixelsExactly) {
    Place("Red", Solid(kRed));
    Draw();
    ASSERT_EQ(frame.Width(), 40);
    ASSERT_EQ(frame.Height(), 20);
    // 2 × 2 units at 5 px per unit, centred on the screen centre (20, 10): x 15..24, y 5..14.
    EXPECT_EQ(Count(kRed), 100);
    EXPECT_EQ(frame.PixelAt(15, 5), kRed);
    EXPECT_EQ(frame.PixelAt(24, 14), kRed);
    EXPECT_EQ(frame.PixelAt(14, 5), kBackground);
    EXPECT_EQ(frame.PixelAt(25, 14), kBackground);
    EXPECT_EQ(frame.PixelAt(15, 4), kBackground);
    EXPECT_EQ(frame.PixelAt(24, 15), kBackground);
}

TEST_F(SoftwareRendererTest, FollowsTheObjectAndTheCameraAndHonoursTheSizeOverride) {
    auto* renderer = Place("Red", Solid(kRed), {1.05f, 0, 0});
    renderer->SetSize({1, 0});  // one unit wide, the sprite's own height
    camera->GetTransform()->SetPosition({0, 1, -10});
    Draw();
    // x: 0.55..1.55 units → 22.75..27.75 px (centres of 23..27); y: −1..1, camera one unit up → 0..10.
    EXPECT_EQ(Count(kRed), 50);
    EXPECT_EQ(frame.PixelAt(22, 0), kBackground);
    EXPECT_EQ(frame.PixelAt(23, 0), kRed);
    EXPECT_EQ(frame.PixelAt(27, 9), kRed);
    EXPECT_EQ(frame.PixelAt(27, 10), kBackground);
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_FLOAT_EQ(bounds.min.x, 0.55f);
    EXPECT_FLOAT_EQ(bounds.max.x, 1.55f);
    EXPECT_FLOAT_EQ(bounds.min.y, -1.0f);
    EXPECT_FLOAT_EQ(bounds.max.y, 1.0f);
}

TEST_F(SoftwareRendererTest, ParentScaleAndPositionApply) {
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({-2.05f, 0, 0});
    parent->GetTransform()->SetLocalScale({0.5f, 2, 1});
    Place("Red", Solid(kRed), {-2.05f, 0, 0}, parent->GetTransform());
    Draw();
    // 1 × 4 units centred at (−2.05, 0): x → 7.25..12.25 px (centres of 7..11), y −2..2 → the full height.
    EXPECT_EQ(Count(kRed), 5 * 20);
    EXPECT_EQ(frame.PixelAt(7, 0), kRed);
    EXPECT_EQ(frame.PixelAt(6, 0), kBackground);
    EXPECT_EQ(frame.PixelAt(11, 19), kRed);
    EXPECT_EQ(frame.PixelAt(13, 10), kBackground);
}

// Which of two overlapping sprites ends on top: sorting layer, then order, then hierarchy.
TEST_F(SoftwareRendererTest, SortingLayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int redLayer, redOrder, greenLayer, greenOrder;
        std::uint32_t top;
    };
    const Case cases[] = {
        {"equal: the later object (green) is on top", 0, 0, 0, 0, kGreen},
        {"higher order on top", 0, 5, 0, 1, kRed},
        {"higher order on top, other way", 0, -1, 0, 0, kGreen},
        {"layer beats order", 1, -100, 0, 100, kRed},
        {"layer beats hierarchy", 0, 0, -1, 0, kRed},
    };
    Sprite* red = Solid(kRed);
    Sprite* green = Solid(kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Place("Red", red);
        auto* b = Place("Green", green);
        a->SetSortingLayer(c.redLayer);
        a->SetSortingOrder(c.redOrder);
        b->SetSortingLayer(c.greenLayer);
        b->SetSortingOrder(c.greenOrder);
        Draw();
        EXPECT_EQ(frame.PixelAt(20, 10), c.top);
        Object::Destroy(a->GetGameObject());
        Object::Destroy(b->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(SoftwareRendererTest, HierarchyOrderIsDepthFirstAndFollowsSiblingIndex) {
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    Place("Green", Solid(kGreen), {}, second->GetTransform());
    // A child of the first root comes before the second root, however late it was made.
    Place("Red", Solid(kRed), {}, first->GetTransform());
    Draw();
    EXPECT_EQ(frame.PixelAt(20, 10), kGreen);

    first->GetTransform()->SetAsLastSibling();
    Draw();
    EXPECT_EQ(frame.PixelAt(20, 10), kRed);
}

TEST_F(SoftwareRendererTest, TintMultipliesAndAlphaBlendsOverWhatIsBelow) {
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
    auto* renderer = Place("White", Solid(test::kWhite));
    renderer->SetColor(Color(1, 0.2f, 0, 0.5f));
    // A sprite pixel with its own alpha of 0x80 multiplies with the tint.
    Place("HalfRed", MakeSprite({{0xFF000080}}, 1), {3, 0, 0});
    Draw();
    // Colour = tint × texel × alpha + background × (1 − alpha), each rounded. Alpha is blended
    // in 8-bit steps, so the tint's 0.5 is 128 / 255: red 255 × 128/255 = 128, green
    // 51 × 128/255 = 25.6 → 26, blue 255 × 127/255 = 127.
    EXPECT_EQ(frame.PixelAt(20, 10), 0x801A7FFFu);
    const float a = 128 / 255.0f;
    const auto r = static_cast<std::uint32_t>(std::lround(255 * a));
    const auto b = static_cast<std::uint32_t>(std::lround(255 * (1 - a)));
    EXPECT_EQ(frame.PixelAt(35, 10), r << 24 | b << 8 | 0xFF);
    EXPECT_EQ(frame.PixelAt(5, 10), kBlue);
}

TEST_F(SoftwareRendererTest, TransparentTexelsAndZeroAlphaTintLeaveTheBackground) {
    Place("Clear", MakeSprite({{0xFF000000, 0xFF000000}, {0xFF000000, 0xFF000000}}));
    Place("Invisible", Solid(kRed), {2, 0, 0})->SetColor(Color(1, 1, 1, 0));
    Draw();
    EXPECT_EQ(Count(kBackground), 40 * 20);
}

// A 2 × 2 sprite: red top left, green top right, blue bottom left, white bottom right.
TEST_F(SoftwareRendererTest, FlipMirrorsTheSpriteOnItsAxes) {
    struct Case {
        bool flipX, flipY;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, test::kWhite},
        {true, false, kGreen, kRed, test::kWhite, kBlue},
        {false, true, kBlue, test::kWhite, kRed, kGreen},
        {true, true, test::kWhite, kBlue, kGreen, kRed},
    };
    auto* renderer = Place("Quad", MakeSprite({{kRed, kGreen}, {kBlue, test::kWhite}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flipX) + " " + std::to_string(c.flipY));
        renderer->SetFlipX(c.flipX);
        renderer->SetFlipY(c.flipY);
        Draw();
        EXPECT_EQ(frame.PixelAt(15, 14), c.topLeft);
        EXPECT_EQ(frame.PixelAt(24, 14), c.topRight);
        EXPECT_EQ(frame.PixelAt(15, 5), c.bottomLeft);
        EXPECT_EQ(frame.PixelAt(24, 5), c.bottomRight);
    }
}

TEST_F(SoftwareRendererTest, RotationByNinetyDegreesTurnsTheQuadAnticlockwise) {
    // Two units wide, one high: red left half, green right half.
    auto* renderer = Place("Bar", MakeSprite({{kRed, kGreen}}));
    renderer->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    // Now one unit wide (x 17.5..22.5 → 18..22) and two high (y 5..14); the right end points up.
    EXPECT_EQ(Count(kRed), 25);
    EXPECT_EQ(Count(kGreen), 25);
    EXPECT_EQ(frame.PixelAt(18, 14), kGreen);
    EXPECT_EQ(frame.PixelAt(22, 10), kGreen);
    EXPECT_EQ(frame.PixelAt(18, 9), kRed);
    EXPECT_EQ(frame.PixelAt(22, 5), kRed);
    EXPECT_EQ(frame.PixelAt(17, 10), kBackground);
    EXPECT_EQ(frame.PixelAt(23, 10), kBackground);
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5);
    EXPECT_NEAR(bounds.Size().y, 2.0f, 1e-5);
}

TEST_F(SoftwareRendererTest, SwitchedOffRenderersAndObjectsDrawNothing) {
    auto* off = Place("Off", Solid(kRed));
    off->SetEnabled(false);
    auto* hidden = Place("Hidden", Solid(kRed), {2, 0, 0});
    hidden->GetGameObject()->SetActive(false);
    auto* parent = GameObject::Create("Parent");
    Place("Child", Solid(kRed), {-2, 0, 0}, parent->GetTransform());
    parent->SetActive(false);
    Place("Empty", nullptr);
    Draw();
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_TRUE(SoftwareRenderer::DrawOrder().empty());

    off->SetEnabled(true);
    Draw();
    EXPECT_EQ(Count(kRed), 100);
}

TEST_F(SoftwareRendererTest, ScaledToNothingDrawsNothing) {
    Place("Flat", Solid(kRed))->GetTransform()->SetLocalScale({0, 1, 1});
    Draw();
    EXPECT_EQ(Count(kRed), 0);
}

}  // namespace
}  // namespace tx
