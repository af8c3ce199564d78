/*
 * Draws labels into a framebuffer and judges them by the box and number of pixels in a given
 * colour, or asks the label how many characters fit. The tests cover scaling with the window, rich
 * text tags, overflow, reuse of rasterised text and the size reported to layout groups.
 * Comparisons leave a few pixels of slack, because glyph sizes are rounded to whole pixels and
 * edges are blended.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiTestSupport.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

class TextLabel : public test::UiStage {
protected:
    // Both anchors sit in one corner, so the size delta is the label's real size whatever the
    // canvas measures. The name matters too: it ends up in the path that warnings print.
    Text* MakeText(const std::string& name, Vector2 centre, Vector2 size, const std::string& text, bool rich = false) {
        GameObject* go = GameObject::Create(name, canvasObject->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        Text* label = rich ? go->AddComponent<RichText>() : go->AddComponent<Text>();
        label->SetText(text);
        Place(rect, centre);
        return label;
    }

    // The bounding box of pixels that differ from black, and whether any pixel matched `pred`.
    struct Ink {
        // The limits start inverted so that the first matching pixel sets all four. With a count
        // of 0 they mean nothing, so check the count before using them.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        int count = 0;
    };
    template <class Pred>
    static Ink InkOf(const Framebuffer& f, Pred pred) {
        Ink ink;
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x)
                if (pred(f.PixelAt(x, y))) {
                    ++ink.count;
                    ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
                }
        return ink;
    }
    // Pixels are packed with red in the top byte, then green, blue and alpha. The thresholds
    // accept blended glyph edges: red at half strength on black is 128 and still passes.
    static bool Reddish(std::uint32_t p) {
        return (p >> 24) > 120 && ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60;
    }
    static bool Greenish(std::uint32_t p) {
        return ((p >> 16) & 0xFF) > 60 && (p >> 24) < 40 && ((p >> 8) & 0xFF) < 40;
    }
    // The mask drops alpha, so opaque black, 0x000000FF, still counts as black.
    static bool NotBlack(std::uint32_t p) { return (p & 0xFFFFFF00u) != 0; }
};

TEST_F(TextLabel, DrawsChineseTextInsideItsRectangleAtEveryWindowSize) {
    ASSERT_TRUE(FontLibrary::Get().Available()) << FontLibrary::Get().LastError();
    Text* label = MakeText("Label", {50, 150}, {90, 40}, "你好世界");
    label->SetFontSize(20);
    label->SetColor({1, 0, 0, 1});
    Ink ink = InkOf(Draw(), Reddish);
    EXPECT_GT(ink.count, 40);
    // Inside the rectangle: x 5..95, y 130..170 (canvas = screen here).
    EXPECT_GE(ink.minX, 5);
    EXPECT_LE(ink.maxX, 95);
    EXPECT_GE(ink.minY, 130);
    EXPECT_LE(ink.maxY, 170);
    // Kept now because ink is overwritten by the second drawing.
    const int firstWidth = ink.maxX - ink.minX;

    // Twice the window: the canvas doubles, the label is laid out at twice the pixels.
    Screen::Get().SetScreenSize(200, 400);
    ink = InkOf(Draw(), Reddish);
    EXPECT_GE(ink.minY, 260);
    EXPECT_LE(ink.maxY, 340);
    EXPECT_NEAR(ink.maxX - ink.minX, 2 * firstWidth, 4);
}

TEST_F(TextLabel, ALabelThatFitsAtTheReferenceSizeFitsAtEveryWindowSize) {
    // A 34-unit bold line in a 50-unit box fills it at the reference size; at other sizes the
    // font's pixel size is rounded (up, at 2/3: 23 pixels for 22.67) and the box must grow with it.
    canvas->SetReferenceResolution({1080, 1920});
    Text* label = MakeText("Offer", {540, 300}, {220, 50}, "补充体力");
    label->SetFontSize(34);
    label->SetFontStyle(FontStyle::Bold);
    // The scale is width / 1080, so 34 units become 17 pixels at 540 but about 14.17 at 450, which
    // cannot be met exactly. A line that no longer fitted would lower the count from 4.
    for (const int width : {1080, 720, 540, 480, 450, 600, 1440}) {
        SCOPED_TRACE(width);
        Screen::Get().SetScreenSize(width, width * 16 / 9);
        // Nothing is drawn in this loop, so the canvas is resized by hand and the new layout
        // passed down before the label is asked.
        canvas->ApplyScreen();
        RectTransform::RefreshBelow(*canvasObject->GetTransform());
        EXPECT_EQ(label->VisibleCharacterCount(), 4);
    }
}

TEST_F(TextLabel, RichTagsColourTheirPartAndAPlainLabelShowsTagsAsTyped) {
    Text* rich = MakeText("Rich", {50, 150}, {100, 40}, "<color=#00FF00>绿色</color>红色", true);
    rich->SetColor({1, 0, 0, 1});
    rich->SetFontSize(20);
    const Framebuffer& frame = Draw();
    const Ink green = InkOf(frame, Greenish), red = InkOf(frame, Reddish);
    EXPECT_GT(green.count, 20);
    EXPECT_GT(red.count, 20);
    EXPECT_LT(green.maxX, red.minX + 3);  // the green words come first

    // Created after the drawing, since it lies on the same spot as the rich label and would
    // otherwise add its own pixels to the counts.
    Text* plain = MakeText("Plain", {50, 150}, {100, 40}, "<b>x</b>");
    EXPECT_EQ(plain->Runs().size(), 1u);
    EXPECT_EQ(plain->Runs()[0].text, "<b>x</b>");
    EXPECT_EQ(rich->Runs().front().text, "绿色");
}

TEST_F(TextLabel, SizeTagsAreCanvasUnitsAndScaleWithTheWindow) {
    // A 40-unit tag (a line about 58 units tall) in a 70-unit box fits at every scale; were it
    // taken as pixels, the half-size window's 35-pixel box would drop the line.
    Text* rich = MakeText("Big", {50, 150}, {100, 70}, "<size=40>大</size>", true);
    rich->SetColor({1, 0, 0, 1});
    const Ink full = InkOf(Draw(), Reddish);
    EXPECT_GT(full.count, 50);
    Screen::Get().SetScreenSize(50, 100);
    const Ink half = InkOf(Draw(), Reddish);
    // Half the scale leaves about a quarter of the pixels, hence the much lower limit than for the
    // full size.
    EXPECT_GT(half.count, 10);
    EXPECT_NEAR(half.maxY - half.minY, (full.maxY - full.minY) / 2.0, 3);
}

TEST_F(TextLabel, ALabelTooLowForItsFirstLineSaysSoOnce) {
    test::LogCapture log;
    Text* label = MakeText("Cramped", {50, 150}, {100, 10}, "看不见");
    label->SetFontSize(30);
    Draw();
    Draw();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Canvas/Cramped: not even the first line fits the rectangle (font size 30, 100x10)"),
              1);
}

TEST_F(TextLabel, FadesWithoutRasterisingAgain) {
    Text* label = MakeText("Label", {50, 150}, {90, 40}, "淡出");
    label->SetFontSize(20);
    EXPECT_GT(InkOf(Draw(), NotBlack).count, 0);
    // Read after the first drawing, so the misses needed to rasterise the text once are already
    // included.
    const auto misses = TextRenderer::Get().GetStats().misses;
    label->SetColor({1, 1, 1, 0.5f});
    const Ink half = InkOf(Draw(), NotBlack);
    EXPECT_GT(half.count, 0);
    label->SetColor({1, 1, 1, 0});
    EXPECT_EQ(InkOf(Draw(), NotBlack).count, 0);
    EXPECT_EQ(TextRenderer::Get().GetStats().misses, misses);
    // The text changes while the label is fully transparent. Whichever of the two drawings
    // rasterises it, the total may rise by only one.
    label->SetText("变了");
    Draw();
    label->SetColor({1, 1, 1, 1});
    Draw();
    EXPECT_EQ(TextRenderer::Get().GetStats().misses, misses + 1);
}

TEST_F(TextLabel, VisibleCharacterCountFollowsTheRectangle) {
    // 20-unit glyphs, 45 units wide: two characters a line; 50 high: two lines of 20 + gaps.
    Text* label = MakeText("Label", {50, 100}, {45, 55}, "一二三四五六七八");
    label->SetFontSize(20);
    // Two glyphs take 40 of the 45 units and a third would need 60, so whole lines give an even
    // count. How many lines fit depends on the font's line height, so only limits are checked.
    const int shown = label->VisibleCharacterCount();
    EXPECT_EQ(shown % 2, 0);
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, 8);
    // Measures another string without replacing the label's own, which still counts 8 below.
    EXPECT_EQ(label->VisibleCharacterCount("一二"), 2);
    label->SetVerticalOverflow(VerticalOverflow::Overflow);
    EXPECT_EQ(label->VisibleCharacterCount(), 8);
}

TEST_F(TextLabel, ReportsItsNaturalSizeToLayoutGroups) {
    GameObject* row = GameObject::Create("Row", canvasObject->GetTransform());
    auto* rowRect = row->AddComponent<RectTransform>();
    rowRect->SetSizeDelta({100, 40});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The group sets the label's width from its preferred width, replacing the 10 given below.
    // Without forced expansion the rest of the row's 100 is not handed out, so four 20-unit glyphs
    // stay near 80.
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(false);
    GameObject* go = GameObject::Create("Label", row->GetTransform());
    go->AddComponent<RectTransform>()->SetSizeDelta({10, 40});
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetHorizontalOverflow(HorizontalOverflow::Overflow);
    label->SetText("四个汉字");
    Frame();
    const float width = go->GetComponent<RectTransform>()->Size().x;
    EXPECT_NEAR(width, label->PreferredWidth(), 0.5f);
    EXPECT_GT(width, 70);
    EXPECT_LT(width, 90);
}

}  // namespace
}  // namespace tx
