/*
 * Renders parsed text to pixels and checks colour, coverage, clipping and the caches behind the
 * renderer. Render lays the runs out and draws them into a picture whose left and top give its
 * place relative to the box. Two levels of reuse are told apart through GetStats: whole pictures
 * are kept up to a byte budget, and single glyphs are kept for any text that needs them again.
 * Each test has its own Engine, so the statistics start from zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"
#include "platform/text/TextRenderer.h"

namespace tx {
namespace {

class TextRendererTest : public test::TextStage {
protected:
    // The engine is a member of the base class and so is built before this reference is bound.
    TextRenderer& renderer = engine.Service<TextRenderer>();

    // Sum of alpha over the columns [x0, x1) of the picture, in box coordinates.
    static long AlphaIn(const TextImage& image, int x0, int x1, std::uint32_t* colour = nullptr) {
        long sum = 0;
        for (int y = 0; y < image.height; ++y) {
            // Box columns become picture columns by subtracting left, then are clamped to the
            // picture. With left at 2, box column 32 is picture column 30.
            for (int x = std::max(0, x0 - image.left); x < std::min(image.width, x1 - image.left); ++x) {
                const std::uint32_t pixel = image.PixelAt(x, y);
                sum += pixel & 0xFF;
                // Alpha is the lowest byte of a pixel. Only fully opaque pixels report a colour;
                // with none in the range, the caller's value stays as it was.
                if (colour && (pixel & 0xFF) == 0xFF) *colour = pixel;
            }
        }
        return sum;
    }
};

TEST_F(TextRendererTest, RendersChineseGlyphsInTheRunColour) {
    const std::string text = "你好，世界";
    const auto rendered = renderer.Render(ParseRich(text, {Color{1, 0, 0, 1}}), Box(400, 100));
    const TextImage& image = rendered->image;
    ASSERT_FALSE(image.Empty());
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    EXPECT_EQ(rendered->layout.glyphs.size(), 5u);
    // Every glyph has ink, and the picture holds the whole text inside the box.
    const int em = Width("你");
    // Each of these full-width characters advances by one em, so glyph i has its ink looked for in
    // columns i * em up to (i + 1) * em.
    for (int i = 0; i < 5; ++i) EXPECT_GT(AlphaIn(image, i * em, (i + 1) * em), 0) << "glyph " << i;
    EXPECT_GE(image.left, 0);
    EXPECT_GE(image.top, 0);
    EXPECT_LE(image.left + image.width, 5 * em + 2);
    EXPECT_LE(image.top + image.height, LineHeight());
    // Straight alpha: the colour is the run's whatever the coverage.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.PixelAt(x, y);
            if (pixel & 0xFF) {
                // Shifting alpha away leaves red, green and blue. Were the colour multiplied by
                // coverage, the soft edges of a glyph would be darker than FF0000. Clear pixels
                // are skipped.
                ASSERT_EQ(pixel >> 8, 0xFF0000u) << x << "," << y;
            }
        }
    }
}

TEST_F(TextRendererTest, TagsColourTheirOwnGlyphsAndBoldIsHeavier) {
    const int em = Width("一");
    const auto image =
        renderer.Render(ParseRich("<color=#00FF00>国</color><color=blue><b>国</b></color>"), Box(400, 100))->image;
    std::uint32_t left = 0, right = 0;
    const long regularInk = AlphaIn(image, 0, em, &left);
    const long boldInk = AlphaIn(image, em, 2 * em, &right);
    EXPECT_EQ(left, 0x00FF00FFu);
    EXPECT_EQ(right, 0x0000FFFFu);
    // Bold must have over 10 percent more ink. Multiplying before dividing keeps the integer
    // arithmetic from losing the margin.
    EXPECT_GT(boldInk, regularInk * 11 / 10);
}

TEST_F(TextRendererTest, RunAlphaScalesCoverage) {
    const auto opaque = renderer.Render(ParseRich("国"), Box(100, 100))->image;
    const auto faint = renderer.Render(ParseRich("国", {Color{1, 1, 1, 0.5f}}), Box(100, 100))->image;
    ASSERT_EQ(opaque.width, faint.width);
    // The range from -100 to 100 takes in the whole picture even if ink starts left of the box.
    // The tolerance below leaves room for alpha being rounded in each pixel.
    const long full = AlphaIn(opaque, -100, 100), half = AlphaIn(faint, -100, 100);
    EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.02);
}

TEST_F(TextRendererTest, OverflowingTextSitsOutsideTheBox) {
    TextSettings settings = Box(Width("一"), LineHeight());
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.horizontalAlign = HorizontalAlign::Center;
    const auto image = renderer.Render(ParseRich("一二三"), settings)->image;
    // Three characters centred on a box one character wide stick out by about one on each side, so
    // left is negative.
    EXPECT_LT(image.left, 0);
    EXPECT_GT(image.left + image.width, settings.width);
}

TEST_F(TextRendererTest, UnchangedTextComesFromTheCache) {
    const TextSettings settings = Box(300, 100);
    const auto first = renderer.Render(ParseRich("你好"), settings);
    // This is a copy, so the later statistics can be compared with the state after the first
    // render.
    const auto stats = renderer.GetStats();
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.hits, 0u);
    const auto second = renderer.Render(ParseRich("你好"), settings);
    // Equal pointers show that a hit hands out the same picture and not a fresh one with the same
    // content.
    EXPECT_EQ(second, first);
    EXPECT_EQ(renderer.GetStats().hits, 1u);
    EXPECT_EQ(renderer.GetStats().glyphRenders, stats.glyphRenders);

    // Anything that changes the picture is a new entry.
    TextSettings moved = settings;
    moved.horizontalAlign = HorizontalAlign::Right;
    renderer.Render(ParseRich("你好", {Color{1, 0, 0, 1}}), settings);
    renderer.Render(ParseRich("<b>你好</b>"), settings);
    renderer.Render(ParseRich("<size=20>你好</size>"), settings);
    renderer.Render(ParseRich("你好"), moved);
    renderer.Render(ParseRich("好你"), settings);
    // The first render and the five variations (colour, weight, size, alignment, character order)
    // make 6.
    EXPECT_EQ(renderer.GetStats().misses, 6u);
    EXPECT_EQ(renderer.GetStats().entries, 6u);
}

TEST_F(TextRendererTest, GlyphsAreRenderedOncePerFaceSizeAndCharacter) {
    const TextSettings settings = Box(300, 100);
    renderer.Render(ParseRich("你好"), settings);
    const auto afterFirst = renderer.GetStats().glyphRenders;
    EXPECT_EQ(afterFirst, 2u);
    // Glyphs are kept without colour, so the green text reuses both. Bold and size 20 below need
    // one new glyph each, which gives the 2 added.
    renderer.Render(ParseRich("好你你", {Color{0, 1, 0, 1}}), settings);  // same glyphs, other colour
    EXPECT_EQ(renderer.GetStats().glyphRenders, afterFirst);
    renderer.Render(ParseRich("<b>你</b>"), settings);
    renderer.Render(ParseRich("<size=20>你</size>"), settings);
    EXPECT_EQ(renderer.GetStats().glyphRenders, afterFirst + 2);
}

TEST_F(TextRendererTest, LeastRecentlyUsedTextIsDroppedAboveTheBudget) {
    const TextSettings settings = Box(100, 100);
    // The same glyph in three colours: three entries of the same size.
    const auto red = ParseRich("国", {Color{1, 0, 0, 1}});
    const auto green = ParseRich("国", {Color{0, 1, 0, 1}});
    const auto blue = ParseRich("国", {Color{0, 0, 1, 1}});
    const auto held = renderer.Render(red, settings);
    renderer.Render(green, settings);
    // The budget is now exactly what two entries take, so nothing goes yet but a third entry
    // forces one out.
    renderer.SetBudgetBytes(renderer.GetStats().bytes);
    renderer.Render(red, settings);   // red is now the most recently used
    renderer.Render(blue, settings);  // over the budget: green goes
    EXPECT_EQ(renderer.GetStats().evictions, 1u);
    EXPECT_EQ(renderer.GetStats().entries, 2u);
    EXPECT_LE(renderer.GetStats().bytes, renderer.BudgetBytes());
    const auto hits = renderer.GetStats().hits;
    renderer.Render(red, settings);
    renderer.Render(blue, settings);
    EXPECT_EQ(renderer.GetStats().hits, hits + 2);
    // Green is asked for last because rendering it again pushes out another entry. The unchanged
    // hit count shows that it was gone.
    renderer.Render(green, settings);
    EXPECT_EQ(renderer.GetStats().hits, hits + 2);
    EXPECT_FALSE(held->image.Empty());  // a picture still held stays valid after eviction
}

TEST_F(TextRendererTest, AnEndlessLineIsClippedToTheLargestPicture) {
    TextSettings settings = Box(100, 100);
    settings.fontSize = 64;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "国";
    const auto rendered = renderer.Render(ParseRich(text), settings);
    // The layout still reports the full width of the 200 characters; only the picture is cut to
    // the limit.
    EXPECT_GT(rendered->layout.preferredWidth, TextRenderer::kMaxImageSide);
    EXPECT_EQ(rendered->image.width, TextRenderer::kMaxImageSide);
    EXPECT_EQ(rendered->image.rgba.size(),
              static_cast<std::size_t>(rendered->image.width) * rendered->image.height * 4);
}

TEST_F(TextRendererTest, EmptyTextIsAnEmptyPicture) {
    const auto text = renderer.Render(ParseRich(""), Box(100, 100));
    EXPECT_TRUE(text->image.Empty());
    EXPECT_TRUE(text->image.rgba.empty());
    // Spaces and a newline produce lines but no ink, so there is nothing to draw.
    EXPECT_TRUE(renderer.Render(ParseRich("   \n"), Box(100, 100))->image.Empty());
}

}  // namespace
}  // namespace tx
