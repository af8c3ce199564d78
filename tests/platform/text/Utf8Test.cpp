/*
 * Checks UTF-8 decoding, encoding and cutting by character. Every function counts alike: a
 * well-formed sequence is one character and a malformed byte is one by itself, so counts from
 * Length can be used with Take and Drop.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace tx {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8Test, DecodesWellFormedAndReplacesEachMalformedByte) {
    // Each byte of a bad sequence gives its own U+FFFD, so the three bytes of an encoded surrogate
    // give three. Some literals are split because a hex escape would swallow a following a or b as
    // another digit. The embedded zero needs explicit lengths, or the strings would end at it.
    const DecodeCase cases[] = {
        {"ascii", "ab", U"ab"},
        {"chinese", "你好", U"你好"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at end", "a\xE4\xBD", U"a\uFFFD\uFFFD"},
        {"truncated before ascii",
         "\xE4\xBD"
         "a",
         U"\uFFFD\uFFFDa"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
        {"embedded zero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size());
    }
}

TEST(Utf8Test, NextPastTheEndStaysAtTheEnd) {
    // The position lies beyond the two bytes and is brought back to 2.
    std::size_t pos = 5;
    EXPECT_EQ(Utf8::Next("ab", pos), Utf8::kReplacement);
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8Test, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    const std::u32string text = U"a你\U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A surrogate and a value above U+10FFFF have no valid encoding; both become the three bytes
    // of U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

TEST(Utf8Test, TakeAndDropCountCharactersNotBytes) {
    const std::string text = "你好，world";
    // The first three characters take nine bytes, so cutting by bytes would fail here.
    EXPECT_EQ(Utf8::Take(text, 3), "你好，");
    EXPECT_EQ(Utf8::Drop(text, 3), "world");
    EXPECT_EQ(Utf8::Take(text, 100), text);
    EXPECT_EQ(Utf8::Drop(text, 100), "");
    // A malformed byte is one character, so cutting never splits a sequence differently from counting.
    EXPECT_EQ(Utf8::Take("\x80你", 1), "\x80");
}

TEST(Utf8Test, SplitCutsIntoCodePointsKeepingEachPiecesBytes) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Utf8::Split("画蛇添足"), (Pieces{"画", "蛇", "添", "足"}));
    EXPECT_EQ(Utf8::Split("a你\U0001F600"), (Pieces{"a", "你", "\U0001F600"}));  // four bytes, one piece
    EXPECT_EQ(Utf8::Split("\x80你"), (Pieces{"\x80", "你"}));  // a malformed byte is a piece of its own
    EXPECT_TRUE(Utf8::Split("").empty());
}

}  // namespace
}  // namespace tx
