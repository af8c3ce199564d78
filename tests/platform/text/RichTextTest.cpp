/*
 * Feeds markup strings to ParseRich and compares the resulting runs, each a piece of text with its
 * colour, weight and size. A recognised tag changes the style until its matching close or the end
 * of the text, while a malformed tag stays in the text as typed. PlainRuns, which leaves tags
 * unparsed, and ParseTextColor, which reads a colour name, are checked beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/RichText.h"

namespace tx {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The default arguments equal the style ParseRich gives untagged text when it gets no defaults, so
// a case spells out only what its tags change.
TextStyle Style(Color color = kWhite, bool bold = false, int size = 0) { return TextStyle{color, bold, size}; }

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

TEST(RichTextTest, ParsesTagsAndKeepsBadOnesLiteral) {
    // The digits of #11223380 are read in pairs, each divided by 255, and the last pair is alpha:
    // 0x80 gives about 0.5. The six-digit form leaves alpha at 1.
    const Color half{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x80 / 255.0f};
    const Color green{0, 128 / 255.0f, 0, 1};
    // Neighbouring text of equal style must come out as one run: in a<b></b>b the empty bold pair
    // adds nothing, so the two letters join as ab. A close tag with no open tag of its kind is
    // literal and leaves the open ones in force. Sizes 0 and 1001 are refused just as a word is.
    const ParseCase cases[] = {
        {"plain", "你好", {{"你好", Style()}}},
        {"empty", "", {}},
        {"colour by name", "a<color=red>b</color>c", {{"a", Style()}, {"b", Style(kRed)}, {"c", Style()}}},
        {"colour name any case, quoted", "<color=\"RED\">b</color>", {{"b", Style(kRed)}}},
        {"hex rgb", "<color=#FF0000>b</color>", {{"b", Style(kRed)}}},
        {"hex rgba", "<color=#11223380>b</color>", {{"b", Style(half)}}},
        {"green is the html green", "<color=green>b</color>", {{"b", Style(green)}}},
        {"bold", "<b>粗</b>细", {{"粗", Style(kWhite, true)}, {"细", Style()}}},
        {"size", "<size=20>小</size>", {{"小", Style(kWhite, false, 20)}}},
        {"nested",
         "<b>a<color=red>b<size=50>c</size>d</color></b>e",
         {{"a", Style(kWhite, true)},
          {"b", Style(kRed, true)},
          {"c", Style(kRed, true, 50)},
          {"d", Style(kRed, true)},
          {"e", Style()}}},
        {"same style merges", "a<b></b>b", {{"ab", Style()}}},
        {"unknown tag literal", "<i>x</i>", {{"<i>x</i>", Style()}}},
        {"bad hex literal", "<color=#12345>x</color>", {{"<color=#12345>x</color>", Style()}}},
        {"bad name literal", "<color=reddish>x", {{"<color=reddish>x", Style()}}},
        {"bad size literal", "<size=0>x<size=abc>y<size=1001>z", {{"<size=0>x<size=abc>y<size=1001>z", Style()}}},
        {"unmatched close literal", "x</b>y</color>", {{"x</b>y</color>", Style()}}},
        {"close of another kind literal", "<b>x</color>y</b>", {{"x</color>y", Style(kWhite, true)}}},
        {"unclosed tag runs to the end", "a<color=red>b", {{"a", Style()}, {"b", Style(kRed)}}},
        {"lone angle brackets", "1 < 2 > 0 <", {{"1 < 2 > 0 <", Style()}}},
        {"tag after a literal bracket", "<<b>x</b>", {{"<", Style()}, {"x", Style(kWhite, true)}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRich(c.text), c.expected);
    }
}

TEST(RichTextTest, DefaultsApplyOutsideTagsAndTagsOverrideThem) {
    const TextStyle defaults{Color{0, 0, 1, 1}, true, 24};
    const auto runs = ParseRich("a<color=red>b</color>", defaults);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style, defaults);
    // The tag replaces the colour alone; bold and size 24 come through from the defaults.
    EXPECT_EQ(runs[1].style, (TextStyle{kRed, true, 24}));
}

TEST(RichTextTest, PlainTextIsOneRunWithTagsKept) {
    // The given style covers the whole string, markup included.
    EXPECT_EQ(PlainRuns("<b>x</b>", Style(kRed)), (std::vector<TextRun>{{"<b>x</b>", Style(kRed)}}));
    EXPECT_TRUE(PlainRuns("").empty());
}

TEST(RichTextTest, ColourNamesCoverTheCommonOnes) {
    for (const char* name :
         {"red", "green", "blue", "yellow", "white", "black", "orange", "grey", "gray", "purple", "cyan"}) {
        EXPECT_TRUE(ParseTextColor(name).has_value()) << name;
    }
    EXPECT_EQ(ParseTextColor("orange"), (Color{1, 165 / 255.0f, 0, 1}));
    EXPECT_EQ(ParseTextColor("grey"), ParseTextColor("gray"));
    EXPECT_FALSE(ParseTextColor("#GG0000").has_value());
    EXPECT_FALSE(ParseTextColor("").has_value());
}

}  // namespace
}  // namespace tx
