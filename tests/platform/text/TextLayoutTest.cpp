/*
 * Lays out short Chinese and Latin texts in boxes and checks line breaks, alignment, spacing,
 * visible character counts and best-fit sizes. Box sizes and expected positions are mostly
 * measured with the same fonts through Width and LineHeight, so few expectations depend on the
 * pixel metrics of a font. The counts matter as much as the positions: callers cut a text into
 * pages by visibleCharacterCount, so every character, spaces and newlines included, has to belong
 * to a line.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/core/Log.h"
#include "platform/text/TextLayout.h"

namespace tx {
namespace {

using test::TextStage;
using LineTexts = std::vector<std::string>;

class TextLayoutTest : public TextStage {};

struct BreakCase {
    const char* name;
    std::string text;
    std::string widthOf;  // the box is as wide as this text
    LineTexts expected;
};

TEST_F(TextLayoutTest, BreaksLinesByTheChineseAndLatinRules) {
    // Punctuation moves a break backwards. With room for three characters, 一二三，四五 would put the
    // comma first on line two; 三 goes down with it instead, giving 一二, then 三，四, then 五. An
    // opening bracket at the end of a line moves down in the same way. Where no break is allowed,
    // as inside a word wider than the box, the word is cut, and a box too narrow for one character
    // still gets one on each line.
    const BreakCase cases[] = {
        {"chinese breaks anywhere", "一二三四五六", "一二三四", {"一二三四", "五六"}},
        {"closing comma never starts a line", "一二三，四五", "一二三", {"一二", "三，四", "五"}},
        {"full stop and exclamation too", "一二三。", "一二三", {"一二", "三。"}},
        {"ellipsis pair stays with the character before", "一二……", "一二…", {"一", "二……"}},
        {"opening bracket never ends a line", "一二（三）", "一二（", {"一二", "（三）"}},
        {"opening quote moves down", "他说“好”", "他说“", {"他说", "“好”"}},
        {"ascii closing after chinese", "一二三!", "一二三", {"一二", "三!"}},
        {"latin breaks at spaces", "aa bb cc", "aa bb", {"aa bb", "cc"}},
        {"latin comma stays with its word", "aa, bb", "aa,", {"aa,", "bb"}},
        {"latin then chinese", "你好abc", "你好ab", {"你好", "abc"}},
        {"word longer than a line is cut", "aaaaaaaaaa", "aaaa", {"aaaa", "aaaa", "aa"}},
        {"long word after a short one", "aa bbbbbb", "bbbb", {"aa", "bbbb", "bb"}},
        {"cut word keeps closing punctuation off the start", "aaaa,", "aaaa", {"aaa", "a,"}},
        {"explicit newline", "一\n二三", "一二三四五", {"一", "二三"}},
        {"blank line", "一\n\n二", "一二三四五", {"一", "", "二"}},
        {"final newline makes an empty line", "一\n", "一二三四五", {"一", ""}},
        {"spaces at the wrap stay on the line", "aa    bb", "aabb", {"aa", "bb"}},
        {"one character wider than the box", "一二", "", {"一", "二"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The height is large enough for every line to be shown, so only the width decides the
        // result.
        const TextLayout layout = Lay(c.text, Box(Width(c.widthOf), 100000));
        EXPECT_EQ(LinesOf(layout, c.text), c.expected);
        int covered = 0;
        for (const TextLine& line : layout.lines) {
            // Each line starts where the one before it stopped. For 一\n二三 the lines start at 0 and
            // 2, because the newline counts towards the first line although LinesOf strips it.
            EXPECT_EQ(line.firstCharacter, covered);
            covered += line.characterCount;
        }
        EXPECT_EQ(covered, layout.characterCount);  // every character is on exactly one line
    }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
    // The box is one character wide, so wrapping would be forced if the overflow setting were
    // ignored. The text then fails to fit, and the preferred width is that of its longest line.
    TextSettings settings = Box(Width("一"), 100000);
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    const TextLayout layout = Lay("一二三 四五\n六", settings);
    EXPECT_EQ(LinesOf(layout, "一二三 四五\n六"), (LineTexts{"一二三 四五", "六"}));
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.preferredWidth, Width("一二三 四五"));
}

TEST_F(TextLayoutTest, LineWidthLeavesOutTrailingSpaces) {
    const TextLayout layout = Lay("aa    bb", Box(Width("aabb"), 1000));
    ASSERT_EQ(layout.lines.size(), 2u);
    // The four spaces stay on the first line as characters but hang outside its measured width,
    // which would otherwise upset right and centre alignment.
    EXPECT_EQ(layout.lines[0].width, Width("aa"));
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    int x;  // in units of the free width / 2
    int y;  // in units of the free height / 2
};

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    const int boxWidth = 300, boxHeight = 200;
    // The space left over around the single line. A case's factor of 0, 1 or 2, halved, places the
    // line at the start, the middle or the end of it.
    const int freeX = boxWidth - Width("一二"), freeY = boxHeight - LineHeight();
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},      {HorizontalAlign::Center, VerticalAlign::Top, 1, 0},
        {HorizontalAlign::Right, VerticalAlign::Top, 2, 0},     {HorizontalAlign::Left, VerticalAlign::Middle, 0, 1},
        {HorizontalAlign::Center, VerticalAlign::Middle, 1, 1}, {HorizontalAlign::Right, VerticalAlign::Bottom, 2, 2},
    };
    for (const AlignCase& c : cases) {
        // The rows have no names, so the trace shows the row's index, taken from its distance to
        // the start of the array.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        TextSettings settings = Box(boxWidth, boxHeight);
        settings.horizontalAlign = c.horizontal;
        settings.verticalAlign = c.vertical;
        const TextLayout layout = Lay("一二", settings);
        ASSERT_EQ(layout.lines.size(), 1u);
        // The tolerance of one pixel allows for either rounding when the free space is odd.
        EXPECT_NEAR(layout.lines[0].x, freeX * c.x / 2, 1);
        EXPECT_NEAR(layout.lines[0].y, freeY * c.y / 2, 1);
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_EQ(layout.glyphs[0].x, layout.lines[0].x);
        EXPECT_EQ(layout.glyphs[1].x, layout.lines[0].x + Width("一"));
        // A glyph's y is the baseline of its line, not the top of the line as in TextLine::y.
        EXPECT_EQ(layout.glyphs[0].y, layout.lines[0].baseline);
    }
}

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
    TextSettings settings = Box(Width("一二三"), 1000);
    settings.horizontalAlign = HorizontalAlign::Right;
    const TextLayout layout = Lay("一二三\n四", settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].x, 0);
    // The first line fills the three-character box and starts at 0. The second has one character,
    // so two widths are free to its left.
    EXPECT_EQ(layout.lines[1].x, Width("一二"));
}

TEST_F(TextLayoutTest, LineSpacingMovesLinesApart) {
    TextSettings settings = Box(1000, 1000);
    settings.lineSpacing = 1.5f;
    const TextLayout layout = Lay("一\n二\n三", settings);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_NEAR(layout.lines[2].y - layout.lines[0].y, 3 * LineHeight(), 1);
    EXPECT_NEAR(layout.preferredHeight, 3 * LineHeight() + LineHeight(), 1);  // two gaps of 1.5 and the last line
}

TEST_F(TextLayoutTest, ALargerSizeTagMakesItsLineTaller) {
    const TextLayout layout = Lay("一<size=64>二</size>\n三", Box(1000, 1000));
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].height, fonts.Get(FontWeight::Regular, 64)->LineHeight());
    // Height is kept for each line, so the large glyph pushes the next line down by the full
    // height of size 64.
    EXPECT_EQ(layout.lines[1].y, layout.lines[0].height);
    EXPECT_EQ(layout.glyphs[0].y, layout.glyphs[1].y);  // one baseline per line
    EXPECT_EQ(layout.glyphs[1].size, 64);
}

struct VisibleCase {
    const char* name;
    std::string text;
    std::string widthOf;
    int lines;  // box height in lines
    int visible;
};

TEST_F(TextLayoutTest, VisibleCountIsTheCharactersOfTheShownLines) {
    // In the wrap case, aa bb and the space after it make 6 characters on the one line that fits.
    // Likewise 一 and its newline count as 2. Tags are never counted, since characters are numbered
    // after parsing.
    const VisibleCase cases[] = {
        {"all fit", "一二三四", "一二三四", 1, 4},
        {"two of four lines", "一二三四五六七八九十", "一二三", 2, 6},
        {"tags do not count", "<color=red>一二三</color><b>四五六</b>七", "一二三", 1, 3},
        {"spaces at the wrap belong to the line", "aa bb cc dd", "aa bb", 1, 6},
        {"the newline belongs to its line", "一\n二\n三", "一二三", 1, 2},
        {"box lower than a line shows nothing", "一二", "一二", 0, 0},
        {"empty text", "", "一", 1, 0},
    };
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For zero lines the box is one pixel lower than a line, the largest height that must
        // still show nothing.
        const int height = c.lines * LineHeight() + (c.lines ? 0 : LineHeight() - 1);
        const TextLayout layout = Lay(c.text, Box(Width(c.widthOf), height));
        EXPECT_EQ(layout.visibleCharacterCount, c.visible);
        int glyphsShown = 0;
        for (const TextLine& line : layout.lines) glyphsShown += line.glyphCount;
        // The counts of the lines have to account for every glyph in the array, so none is left
        // over from a line that is not shown.
        EXPECT_EQ(static_cast<std::size_t>(glyphsShown), layout.glyphs.size());
    }
}

TEST_F(TextLayoutTest, VerticalOverflowShowsEveryLine) {
    TextSettings settings = Box(Width("一二三"), LineHeight());
    settings.verticalOverflow = VerticalOverflow::Overflow;
    const TextLayout layout = Lay("一二三四五六七", settings);
    // Seven characters at three to a line give lines of 3, 3 and 1. All are visible, yet fits
    // stays false because they need three line heights and the box has one.
    EXPECT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.visibleCharacterCount, 7);
    EXPECT_EQ(layout.preferredHeight, 3 * LineHeight());
    EXPECT_FALSE(layout.fits);
}

TEST_F(TextLayoutTest, CuttingIntoPagesByTheVisibleCountLosesNothing) {
    const std::string text = "从前有座山，山里有座庙。庙里有个老和尚，在给小和尚讲故事。";
    const TextSettings settings = Box(Width("一二三四五"), 2 * LineHeight());
    std::vector<std::string> pages;
    std::string rest = text;
    // The limit of 50 pages ends the loop with a failure should the text stop shrinking.
    while (!rest.empty() && pages.size() < 50) {
        const TextLayout layout = Lay(rest, settings);
        // At least one character is taken, so a page that shows nothing still moves on. The count
        // can be applied to the source string directly because this text has no tags.
        const std::size_t take = std::max(1, layout.visibleCharacterCount);
        pages.emplace_back(Utf8::Take(rest, take));
        rest = std::string(Utf8::Drop(rest, take));
        // Every page shows all of its characters.
        const TextLayout page = Lay(pages.back(), settings);
        EXPECT_EQ(page.visibleCharacterCount, page.characterCount) << pages.back();
        EXPECT_LE(page.lines.size(), 2u);
    }
    std::string joined;
    for (const std::string& page : pages) joined += page;
    EXPECT_EQ(joined, text);
    // A page holds at most 2 lines of 5 characters, so the 29 characters need three pages or more
    // and some page is cut on both sides.
    EXPECT_GT(pages.size(), 2u);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        std::string text;
        int width, height, minSize, maxSize;
    };
    const Case cases[] = {
        {"shrinks a long text", "这是一段需要缩小才能放进框里的比较长的文字。", 200, 100, 8, 60},
        {"max when it already fits", "短", 200, 100, 8, 40},
        {"min when nothing fits", "这是一段很长很长很长很长很长很长很长的文字", 20, 20, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings settings = Box(c.width, c.height);
        settings.bestFit = true;
        settings.bestFitMinSize = c.minSize;
        settings.bestFitMaxSize = c.maxSize;
        const TextLayout layout = Lay(c.text, settings);
        ASSERT_GE(layout.fontSize, c.minSize);
        ASSERT_LE(layout.fontSize, c.maxSize);
        // Laying out again with a fixed size checks the choice from both sides: the chosen size
        // must fit and the next one up must not. At the minimum nothing may fit, and at the
        // maximum there is no larger size to try, so those checks are skipped.
        TextSettings fixed = settings;
        fixed.bestFit = false;
        fixed.fontSize = layout.fontSize;
        const bool fitsAtChosen = Lay(c.text, fixed).fits;
        if (layout.fontSize > c.minSize) {
            EXPECT_TRUE(fitsAtChosen);
        }
        if (layout.fontSize < c.maxSize) {
            fixed.fontSize = layout.fontSize + 1;
            EXPECT_FALSE(Lay(c.text, fixed).fits);
        }
        EXPECT_EQ(layout.fits, fitsAtChosen);
    }
}

TEST_F(TextLayoutTest, BestFitScalesSizeTags) {
    TextSettings settings = Box(1000, 1000);
    settings.fontSize = 20;
    settings.bestFit = true;
    settings.bestFitMinSize = 10;
    settings.bestFitMaxSize = 40;
    const TextLayout layout = Lay("一<size=30>二</size>", settings);
    ASSERT_EQ(layout.fontSize, 40);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // Size tags grow by the same ratio as the base size: 20 became 40, so 30 becomes 60.
    EXPECT_EQ(layout.glyphs[1].size, 60);
}

TEST_F(TextLayoutTest, DegenerateSettingsStillLayOut) {
    struct Case {
        const char* name;
        int width, height;
        float spacing;
        int lines;
    };
    const Case cases[] = {
        {"spacing not a number counts as 1", 1000, 1000, std::numeric_limits<float>::quiet_NaN(), 2},
        {"negative width: one character a line", -50, 1000, 1, 3},
        {"negative spacing stacks the lines", 1000, 1000, -2, 2},
        {"huge box", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings settings = Box(c.width, c.height);
        settings.lineSpacing = c.spacing;
        // Right and bottom alignment bring the box size into the positions, so the negative and
        // the huge box reach that arithmetic too.
        settings.horizontalAlign = HorizontalAlign::Right;
        settings.verticalAlign = VerticalAlign::Bottom;
        const TextLayout layout = Lay("一二\n三", settings);
        EXPECT_EQ(layout.lineCount, c.lines);
        // Three characters and the newline; all stay visible whatever the settings.
        EXPECT_EQ(layout.visibleCharacterCount, 4);
        EXPECT_GE(layout.lines.back().y, layout.lines.front().y);
    }
}

TEST_F(TextLayoutTest, MalformedBytesCountAsOneCharacterEach) {
    // The two bytes begin a three-byte sequence that never ends. Each counts as one character,
    // which with 一 and 二 makes 4.
    const std::string text = "一\xE4\xBD二";
    const TextLayout layout = Lay(text, Box(1000, 1000));
    EXPECT_EQ(layout.characterCount, 4);
    // Layout and Utf8 must count alike, or a text cut with Take at a layout's count would break in
    // the wrong place.
    EXPECT_EQ(static_cast<std::size_t>(layout.characterCount), Utf8::Length(text));
}

}  // namespace
}  // namespace tx
