/*
 * Draws quads into small framebuffers in software and compares exact pixel values: material
 * effects, clip lists, edge coverage, sampling and blending. A QuadDraw carries the transform,
 * size, tint, and optional image, material and clips; QuadRaster paints it, and QuadEffects
 * supplies the per-pixel effects by name, also for a whole frame in place. Two tests guard the
 * faster drawing paths, one by comparing them with the plain sampler and one by working out the
 * pixels independently. Screen y points up, and a pixel is judged by its centre, half a unit in
 * from its corner.
 */
#include "platform/render/QuadRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/QuadEffects.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

// Pixels are packed with red in the highest byte and alpha in the lowest.
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000FF;

// A 20 × 20 frame; quads centred on (10, 10) so that a quad of size 8 covers pixels 6..13.
class QuadRasterTest : public ::testing::Test {
protected:
    void SetUp() override { frame.Clear(Color::Black()); }

    // Leaves image, material and clips unset, so the tint alone gives the colour. The origin is
    // the quad's centre, not a corner.
    static QuadDraw SolidQuad(Vector2 size, Color tint, Vector2 centre = {10, 10}) {
        QuadDraw quad;
        quad.toScreen.origin = centre;
        quad.size = size;
        quad.tint = tint;
        return quad;
    }
    int CountRow(int y, std::uint32_t colour) const {
        int n = 0;
        // The comparison yields 0 or 1, which is summed up.
        for (int x = 0; x < frame.Width(); ++x) n += frame.PixelAt(x, y) == colour;
        return n;
    }

    Engine engine;  // its shutdown forgets which unknown effects were warned about
    Framebuffer frame{20, 20};
};

TEST_F(QuadRasterTest, ProgressShowsOnlyTheAngleSweptClockwiseFromTwelve) {
    struct Case {
        float progress;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    const Case cases[] = {
        {0.0f, false, false, false, false}, {0.25f, true, false, false, false}, {0.5f, true, true, false, false},
        {0.75f, true, true, true, false},   {1.0f, true, true, true, true},
    };
    Material material("progress");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        frame.Clear(Color::Black());
        // The same material is changed between draws, so a draw has to read the property's current
        // value.
        material.SetFloat("_Progress", c.progress);
        QuadDraw quad = SolidQuad({8, 8}, Color(1, 0, 0));
        quad.material = &material;
        QuadRaster::Draw(frame, quad);
        // Pixels well inside each quarter (the quad spans 6..13 on both axes).
        EXPECT_EQ(frame.PixelAt(12, 12) == kRed, c.upperRight);
        EXPECT_EQ(frame.PixelAt(12, 7) == kRed, c.lowerRight);
        EXPECT_EQ(frame.PixelAt(7, 7) == kRed, c.lowerLeft);
        EXPECT_EQ(frame.PixelAt(7, 12) == kRed, c.upperLeft);
        EXPECT_EQ(frame.PixelAt(5, 10), kBlack);  // outside the quad whatever the progress
    }
}

TEST_F(QuadRasterTest, HsvScalesSaturationAndValueWithClamping) {
    struct Case {
        const char* name;
        // These flags tell whether a property is set at all; where one is false, the number beside
        // it is ignored. A missing property must act like 1, not like 0.
        bool setSaturation, setBright;
        float saturation, bright;
        std::uint32_t expected;
    };
    // Tint (0.8, 0.4, 0.2): value 0.8, saturation 0.75.
    const Case cases[] = {
        {"absent properties change nothing", false, false, 0, 0, 0xCC6633FF},
        {"saturation 0 gives grey of the same value", true, false, 0, 1, 0xCCCCCCFF},
        {"brightness 2 clamps the value at 1", false, true, 1, 2, 0xFF8040FF},
        {"both: flash start", true, true, 0, 2, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material material("hsv");
        if (c.setSaturation) material.SetFloat("_HsvSaturation", c.saturation);
        if (c.setBright) material.SetFloat("_HsvBright", c.bright);
        QuadDraw quad = SolidQuad({8, 8}, Color(0.8f, 0.4f, 0.2f));
        quad.material = &material;
        QuadRaster::Draw(frame, quad);
        EXPECT_EQ(frame.PixelAt(10, 10), c.expected);
    }
}

TEST_F(QuadRasterTest, SpotlightLeavesAClearHoleWithAHardOrSoftRim) {
    frame.Clear(Color::White());
    Material material("spotlight");
    material.SetFloat("_CenterX", 2);  // local units: the quad is 20 × 20 around (10, 10)
    material.SetFloat("_CenterY", 0);
    material.SetFloat("_Radius", 4);
    QuadDraw quad = SolidQuad({20, 20}, Color(0, 0, 0, 1));
    quad.material = &material;
    // No feather has been set yet, so the rim is hard: a pixel is either fully clear or fully
    // covered.
    QuadRaster::Draw(frame, quad);
    EXPECT_EQ(frame.PixelAt(12, 10), kWhite);  // the hole's centre, at (12.5, 10.5)
    EXPECT_EQ(frame.PixelAt(15, 10), kWhite);  // 3.54 from the centre
    EXPECT_EQ(frame.PixelAt(16, 10), kBlack);  // 4.53: the rim is opaque
    EXPECT_EQ(frame.PixelAt(0, 0), kBlack);

    // The first draw has blackened the frame around the hole, so it is cleared before the soft rim
    // is blended onto white.
    frame.Clear(Color::White());
    material.SetFloat("_Feather", 2);
    QuadRaster::Draw(frame, quad);
    // Still untouched at 3.54: the feather begins at the radius and spreads outwards, from 4 to 6,
    // so it does not eat into the hole.
    EXPECT_EQ(frame.PixelAt(15, 10), kWhite);
    // (4.5, 0.5) from the centre: 4.528, 0.264 of the way through the feather → alpha 67 of black.
    EXPECT_EQ(frame.PixelAt(16, 10), 0xBCBCBCFFu);
    EXPECT_EQ(frame.PixelAt(19, 10), kBlack);  // 6.5: past the feather
}

TEST_F(QuadRasterTest, SpotlightStretchesAlongEachAxisAndAFlatAxisDrawsNoHole) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        int x, y;
        std::uint32_t expected;
    };
    // Radius 4 around the quad's centre; pixel (x, y) is (x − 9.5, y − 9.5) away from it.
    const Case cases[] = {
        {"wide: 7.5 across is inside", 2, 0.5f, 17, 10, kWhite},
        {"wide: 9.5 across is outside", 2, 0.5f, 19, 10, kBlack},
        {"flat: 1.5 down is inside", 2, 0.5f, 10, 11, kWhite},
        {"flat: 2.5 down is outside", 2, 0.5f, 10, 12, kBlack},
        {"zero axis: no hole, no NaN", 0, 1, 10, 10, kBlack},
        {"NaN axis: no hole", std::nanf(""), 1, 10, 10, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.Clear(Color::White());
        Material material("spotlight");
        material.SetFloat("_CenterX", 0);
        material.SetFloat("_CenterY", 0);
        material.SetFloat("_Radius", 4);
        material.SetFloat("_ScaleX", c.scaleX);
        material.SetFloat("_ScaleY", c.scaleY);
        QuadDraw quad = SolidQuad({20, 20}, Color(0, 0, 0, 1));
        quad.material = &material;
        QuadRaster::Draw(frame, quad);
        EXPECT_EQ(frame.PixelAt(c.x, c.y), c.expected);
    }
}

TEST_F(QuadRasterTest, FullScreenFadeAndHsvWorkOnTheFrameInPlace) {
    frame.Clear(Color(200 / 255.0f, 100 / 255.0f, 50 / 255.0f));
    Material fade("fade");
    fade.SetFloat("_FadeAmount", 0.5f);
    // No fade colour has been set, so the fade goes towards black.
    QuadEffects::ApplyToFrame(frame, fade);
    EXPECT_EQ(frame.PixelAt(0, 0), 0x643219FFu);  // halfway to black: 100, 50, 25
    EXPECT_EQ(frame.PixelAt(19, 19), 0x643219FFu);

    fade.SetFloat("_FadeColorR", 1);
    fade.SetFloat("_FadeColorG", 1);
    fade.SetFloat("_FadeColorB", 1);
    // An amount of 1 replaces the faded picture completely, so what the first fade left behind
    // does not matter.
    fade.SetFloat("_FadeAmount", 1);
    QuadEffects::ApplyToFrame(frame, fade);
    EXPECT_EQ(frame.PixelAt(5, 5), kWhite);

    frame.Clear(Color(1, 0, 0));
    Material grey("hsv");
    grey.SetFloat("_HsvSaturation", 0);
    QuadEffects::ApplyToFrame(frame, grey);
    EXPECT_EQ(frame.PixelAt(3, 3), kWhite);  // red at value 1 without saturation
}

TEST_F(QuadRasterTest, UnknownEffectDrawsPlainAndWarnsOncePerName) {
    test::LogCapture log;
    Material odd("no-such-effect");
    Material other("another-missing-effect");
    // The first name is drawn twice and then used once more on the whole frame, yet one warning is
    // expected: both entry points share the record of names already reported.
    for (const Material* m : {&odd, &odd, &other}) {
        QuadDraw quad = SolidQuad({8, 8}, Color(1, 0, 0));
        quad.material = m;
        QuadRaster::Draw(frame, quad);
    }
    QuadEffects::ApplyToFrame(frame, odd);
    EXPECT_EQ(frame.PixelAt(10, 10), kRed);
    // The quotes are part of the searched text, so only the complete name matches.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"no-such-effect\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"another-missing-effect\""), 1);
}

TEST_F(QuadRasterTest, RegisteredEffectGetsLocalPointsOfTheQuad) {
    QuadEffects::Register("test-left-half-green", [](const Material&, Vector2 size, std::span<EffectPixel> pixels) {
        // The effect receives the quad's own size, not its extent on the screen, which is 4 wide
        // and 8 tall after the turn.
        EXPECT_EQ(size, Vector2(8, 4));
        // Alpha is left alone, so the green pixels stay opaque.
        for (EffectPixel& p : pixels)
            if (p.local.x < 0) p.r = 0, p.g = 1, p.b = 0;
    });
    EXPECT_TRUE(QuadEffects::Has("test-left-half-green"));
    Material material("test-left-half-green");
    QuadDraw quad = SolidQuad({8, 4}, Color(1, 0, 0));
    quad.toScreen.axisX = {0, 1};  // turned a quarter anticlockwise: local x points up the screen
    quad.toScreen.axisY = {-1, 0};
    quad.material = &material;
    QuadRaster::Draw(frame, quad);
    // The pixel centre is (0.5, -2.5) from the origin. With local x pointing up the screen that is
    // local (-2.5, -0.5), so the effect paints it green.
    EXPECT_EQ(frame.PixelAt(10, 7), 0x00FF00FFu);  // below the centre: local x < 0
    EXPECT_EQ(frame.PixelAt(10, 12), kRed);
}

TEST_F(QuadRasterTest, ClipListsAreAUnionOrAnIntersection) {
    // The rectangles span x from 4 to 12 and from 8 to 16. Together they hold pixels 4 to 15, and
    // both hold 8 to 11.
    const QuadClip clips[] = {QuadClip::ScreenRect(4, 0, 12, 20), QuadClip::ScreenRect(8, 0, 16, 20)};
    struct Case {
        const char* name;
        bool any, all;
        int count, first, last;
    };
    const Case cases[] = {
        {"no clips: the whole quad", false, false, 20, 0, 19},
        {"any: the union", true, false, 12, 4, 15},
        {"all: the overlap", false, true, 4, 8, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.Clear(Color::Black());
        QuadDraw quad = SolidQuad({20, 20}, Color(1, 0, 0));
        if (c.any) quad.clipsAny = clips;
        if (c.all) quad.clipsAll = clips;
        QuadRaster::Draw(frame, quad);
        EXPECT_EQ(CountRow(10, kRed), c.count);
        EXPECT_EQ(frame.PixelAt(c.first, 10), kRed);
        EXPECT_EQ(frame.PixelAt(c.last, 10), kRed);
        // In the row without clips these two reads fall just outside the frame, at x = -1 and x =
        // 20, and must not come back red.
        EXPECT_NE(frame.PixelAt(c.first - 1, 10), kRed);
        EXPECT_NE(frame.PixelAt(c.last + 1, 10), kRed);
    }
    // Two clips that do not meet: nothing is inside both.
    const QuadClip apart[] = {QuadClip::ScreenRect(0, 0, 5, 20), QuadClip::ScreenRect(10, 0, 15, 20)};
    frame.Clear(Color::Black());
    QuadDraw quad = SolidQuad({20, 20}, Color(1, 0, 0));
    quad.clipsAll = apart;
    QuadRaster::Draw(frame, quad);
    EXPECT_EQ(CountRow(10, kRed), 0);
    // A clip squashed flat holds nothing.
    const QuadClip flat[] = {QuadClip::Of({{10, 10}, {0, 0}, {0, 1}}, {4, 4})};
    // Resets the other list so that only the flat clip applies. An empty list means no limit,
    // whereas a list whose clips hold nothing lets nothing through.
    quad.clipsAll = {};
    quad.clipsAny = flat;
    QuadRaster::Draw(frame, quad);
    EXPECT_EQ(CountRow(10, kRed), 0);
}

// The column tables used for quads that are not turned must give the per-pixel sampler's pixels.
TEST_F(QuadRasterTest, ShortcutsDrawTheSamePixelsAsPerPixelSampling) {
    // A 7 x 5 RGBA picture. The cast wraps the sums at 256, which gives neighbouring texels
    // different colours and alphas, so sampling the wrong texel shows up.
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < 7 * 5; ++i)
        for (int c = 0; c < 4; ++c)
            picture.push_back(static_cast<std::uint8_t>(i * 37 + c * 71 + (c == 3 ? i * 50 : 0)));
    // The fractional edges make the clip end between pixel borders, where both paths have to round
    // alike.
    const QuadClip clip[] = {QuadClip::ScreenRect(3.5f, 2, 30, 27.25f)};
    struct Case {
        const char* name;
        Vector2 origin, size, axisX, axisY;
        bool flipX, flipY, clipped, solid;
        Color tint;
    };
    const float c30 = std::cos(0.5236f), s30 = std::sin(0.5236f);
    // Odd picture sizes on whole origins put pixel centres exactly on texel borders: in the first
    // row the quad starts at 16 - 3.5 = 12.5, the centre of pixel 12. Both paths must settle such
    // ties the same way. The last row spans x from -8.5 to 12.5 and y from 22.5 to 37.5, so it is
    // cut at the left and the top.
    const Case cases[] = {
        {"one texel per pixel", {16, 16}, {7, 5}, {1, 0}, {0, 1}, false, false, false, false, Color::White()},
        {"off the pixel grid, scaled",
         {15.3f, 14.8f},
         {7, 5},
         {2.7f, 0},
         {0, 3.1f},
         false,
         false,
         false,
         false,
         Color::White()},
        {"shrunk below a texel per pixel",
         {16, 16},
         {7, 5},
         {0.6f, 0},
         {0, 0.7f},
         false,
         false,
         false,
         false,
         Color::White()},
        {"flipped both ways", {16.5f, 15}, {7, 5}, {2, 0}, {0, 2}, true, true, false, false, Color::White()},
        {"mirrored by the transform", {16, 16}, {7, 5}, {-2, 0}, {0, 2}, false, false, false, false, Color::White()},
        {"tinted and clipped",
         {16, 16},
         {7, 5},
         {3, 0},
         {0, 3},
         false,
         true,
         true,
         false,
         Color(0.3f, 0.9f, 0.5f, 0.6f)},
        {"turned",
         {16, 16},
         {7, 5},
         {2 * c30, 2 * s30},
         {-2 * s30, 2 * c30},
         true,
         false,
         true,
         false,
         Color(1, 1, 1, 0.7f)},
        {"solid", {16.25f, 15.75f}, {11, 9}, {1, 0}, {0, 1}, false, false, true, true, Color(0.2f, 0.4f, 0.6f, 0.5f)},
        {"reaching past the frame", {2, 30}, {7, 5}, {3, 0}, {0, 3}, false, false, false, false, Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadDraw quad;
        // The image refers to the picture's memory, so the vector must stay alive and unchanged
        // while drawing. A quad without an image is filled with its tint.
        if (!c.solid) quad.image = {picture.data(), 7, 5};
        quad.toScreen = {c.origin, c.axisX, c.axisY};
        quad.size = c.size;
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        quad.tint = c.tint;
        if (c.clipped) quad.clipsAll = clip;
        Framebuffer fast(32, 32), plain(32, 32);
        // The background is half transparent, so the blending of the destination's alpha is
        // compared as well.
        fast.Clear(Color(0.1f, 0.5f, 0.9f, 0.5f));
        plain.Clear(Color(0.1f, 0.5f, 0.9f, 0.5f));
        QuadRaster::Draw(fast, quad);
        QuadRaster::DrawWithoutShortcuts(plain, quad);
        // Compares all bytes exactly; a shortcut that differs by one rounding step fails.
        EXPECT_EQ(fast.Bytes(), plain.Bytes());
        EXPECT_NE(fast.Bytes(), Framebuffer(32, 32).Bytes());
    }
}

// Every pixel against the rule worked out here on its own: the texel under the pixel centre,
// times the tint in 8-bit steps, blended "over" with each channel rounded to nearest. The
// quads are placed so that no pixel centre falls on a texel boundary; they are wider than the
// stretches the rasteriser works in, and the picture has clear, opaque and mixed groups of
// texels, so every shortcut and every run end is crossed.
TEST_F(QuadRasterTest, EveryPixelFollowsTheTintAndBlendRule) {
    constexpr int kW = 70, kH = 6;
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < kW * kH; ++i) {
        const int column = i % kW, group = column % 16;
        // In each 16 columns, 4 are clear, 4 are opaque and 8 have varying alpha, so runs of the
        // same kind start and end within a row.
        const int alpha = group < 4 ? 0 : group < 8 ? 255 : (i * 29 + 1) % 256;
        for (int c : {(i * 37) % 256, (i * 91 + 13) % 256, (i * 53 + 7) % 256, alpha})
            picture.push_back(static_cast<std::uint8_t>(c));
    }
    struct Case {
        const char* name;
        Vector2 origin, axisX, axisY;
        bool flipX, flipY;
        Color tint;
    };
    // The centres stay off the texel borders: in the first row u = x + 0.5 - 80 + 35, which ends
    // in .5 for whole x. Scaled twice, the steps are 0.5 and the values end in .25 or .75.
    const Case cases[] = {
        {"one texel per pixel", {80, 50}, {1, 0}, {0, 1}, false, false, Color::White()},
        {"one texel per pixel, tinted", {80, 50}, {1, 0}, {0, 1}, false, false, Color(0.2f, 0.6f, 1, 0.8f)},
        {"hanging off the left of the frame", {20, 50}, {1, 0}, {0, 1}, false, false, Color(1, 1, 1, 0.5f)},
        {"scaled twice", {80, 50}, {2, 0}, {0, 2}, false, false, Color(0.9f, 0.3f, 0.5f, 1)},
        {"mirrored by the transform", {80, 50}, {-1, 0}, {0, 1}, false, false, Color::White()},
        {"half a turn and flipped", {80, 50}, {-1, 0}, {0, -1}, true, true, Color(1, 1, 1, 0.3f)},
        {"a quarter turn", {80, 50}, {0, 1}, {-1, 0}, false, false, Color(0.5f, 1, 0.25f, 0.9f)},
        {"a quarter turn, scaled and flipped", {80, 50}, {0, -2}, {2, 0}, true, false, Color::White()},
    };
    // Turns a tint channel into 0 to 255, rounded to nearest: 0.5 gives 127.5 + 0.5, so 128.
    auto step = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    // Product of two 8-bit values as a fraction of 255, rounded to nearest: 200 times 128 is
    // 25600, and (25600 + 127) / 255 gives 100.
    auto times = [](int x, int y) { return (x * y + 127) / 255; };
    for (const Case& c : cases) {
        for (const bool shortcuts : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (shortcuts ? "" : ", without shortcuts"));
            // Hides the fixture's smaller frame: the 70-texel picture needs room, also when it is
            // doubled or turned.
            Framebuffer frame(160, 100);
            // Gives the background a varied pattern, alpha included. The arithmetic is unsigned,
            // so the overflow wraps in a defined way.
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 160; ++x)
                    frame.SetPixel(x, y, static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u));
            // Drawing overwrites the frame, and the blend rule needs the colours that were there
            // before.
            const Framebuffer before = frame;
            QuadDraw quad;
            quad.image = {picture.data(), kW, kH};
            quad.size = {kW, kH};
            quad.toScreen = {c.origin, c.axisX, c.axisY};
            quad.flipX = c.flipX;
            quad.flipY = c.flipY;
            quad.tint = c.tint;
            shortcuts ? QuadRaster::Draw(frame, quad) : QuadRaster::DrawWithoutShortcuts(frame, quad);

            const int tint[4] = {step(c.tint.r), step(c.tint.g), step(c.tint.b), step(c.tint.a)};
            // Determinant of the two axes, used to invert the transform: 1 for the plain rows, 4
            // when scaled twice, negative when mirrored. Dividing by the signed value handles
            // mirroring without a special case.
            const double det = c.axisX.x * c.axisY.y - c.axisY.x * c.axisX.y;
            int drawn = 0, wrong = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 160; ++x) {
                    // The pixel centre in the quad's local units, then in texels.
                    const double px = x + 0.5 - c.origin.x, py = y + 0.5 - c.origin.y;
                    // Inverse transform from screen to picture; adding half the size moves the
                    // zero point from the centre to the lower left corner. In the first row, pixel
                    // (80, 50) has px = py = 0.5, so u = 35.5 and v = 3.5.
                    const double u = (c.axisY.y * px - c.axisY.x * py) / det + kW / 2.0;
                    const double v = (c.axisX.x * py - c.axisX.y * px) / det + kH / 2.0;
                    std::uint32_t expected = before.PixelAt(x, y);
                    // Half-open range, matching the edge rule. It also keeps u and v from being
                    // negative, so the casts below truncate to the right texel.
                    if (u >= 0 && u < kW && v >= 0 && v < kH) {
                        ++drawn;
                        // Rows are stored from the top while v counts from the bottom: v = 3.5 in
                        // a picture of 6 rows is row 6 - 1 - 3 = 2 from the top.
                        int column = static_cast<int>(u), fromTop = kH - 1 - static_cast<int>(v);
                        if (c.flipX) column = kW - 1 - column;
                        if (c.flipY) fromTop = kH - 1 - fromTop;
                        const std::uint8_t* s = picture.data() + (fromTop * kW + column) * 4;
                        // Texel alpha times tint alpha is the weight of the source in all four
                        // channels.
                        const int a = times(s[3], tint[3]);
                        std::uint32_t out = 0;
                        for (int ch = 0; ch < 4; ++ch) {
                            const int d = static_cast<int>(expected >> (24 - 8 * ch) & 0xFF);
                            // The alpha channel blends towards 255 instead of the texel's alpha,
                            // which gives a + d * (255 - a) / 255, the usual "over" result.
                            const int source = ch < 3 ? times(s[ch], tint[ch]) : 255;
                            // With source 200, a = 128 and d = 50 this is (25600 + 6350 + 127) /
                            // 255 = 125. Weighing and adding before the single division avoids
                            // rounding twice.
                            out = out << 8 | static_cast<std::uint32_t>((source * a + d * (255 - a) + 127) / 255);
                        }
                        expected = out;
                    }
                    // Pixels outside the quad are compared too, against the old background, so
                    // painting too far also fails. The count goes on after three reports, which
                    // keeps a broken row from flooding the output.
                    if (frame.PixelAt(x, y) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << frame.PixelAt(x, y)
                                      << " instead of " << expected;
                }
            EXPECT_EQ(wrong, 0);
            // Without this, a row whose quad misses the frame entirely would pass with nothing
            // checked.
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST_F(QuadRasterTest, EdgesFollowThePixelCentreRule) {
    // Edges on pixel centres: left and bottom included, right and top not.
    QuadDraw quad = SolidQuad({4, 4}, Color(1, 0, 0), {8, 8});  // 6.0..10.0 — centres 6.5..9.5
    QuadRaster::Draw(frame, quad);
    EXPECT_EQ(CountRow(8, kRed), 4);
    frame.Clear(Color::Black());
    quad.toScreen.origin = {8.5f, 8.5f};  // 6.5..10.5: centre 6.5 is on the left edge, 10.5 on the right
    QuadRaster::Draw(frame, quad);
    EXPECT_EQ(frame.PixelAt(6, 8), kRed);
    EXPECT_EQ(frame.PixelAt(10, 8), kBlack);
    EXPECT_EQ(frame.PixelAt(8, 6), kRed);
    EXPECT_EQ(frame.PixelAt(8, 10), kBlack);
    // The width stays 4 pixels even with edges on the centres. Counting one side and not the other
    // lets neighbouring quads share an edge without a gap or a pixel painted twice.
    EXPECT_EQ(CountRow(8, kRed), 4);
}

}  // namespace
}  // namespace tx
