/*
 * Checks TextFormat against tables of expected text and expected errors. Successful forms are
 * formatted while their table is being built, and a loop then compares the results. Failing forms
 * are run one at a time, so that each exception can be caught and its message searched.
 */
#include <gtest/gtest.h>

#include "platform/core/TextFormat.h"

namespace tx {
namespace {

struct Case {
    // Only a label for the failure message; the format really used is the one passed in the third
    // column, and some labels add a few words.
    const char* format;
    std::string expected;
    std::string actual;
};

TEST(TextFormat, FormsUsedByTheGame) {
    // In a custom pattern 0 is a digit that is always written and # one that appears only if
    // needed: 0.## turns 1.234 into 1.23 and 2.0 into 2. 00 is a minimum width, so 123 stays
    // whole, and the sign isn't counted, so -3 gives -03. A positive alignment pads on the left, a
    // negative one on the right. 0.1f must print as a float, because widened to double it would
    // show extra digits.
    const Case cases[] = {
        {"{0}", "42", TextFormat::Format("{0}", 42)},
        {"{1}", "b", TextFormat::Format("{1}", "a", "b")},
        {"{0} {1}", "3 MB", TextFormat::Format("{0} {1}", 3, "MB")},
        {"{0}/{1}", "2/5", TextFormat::Format("{0}/{1}", 2, 5)},
        {"{0:00} int", "07", TextFormat::Format("{0:00}", 7)},
        {"{0:00} wide", "123", TextFormat::Format("{0:00}", 123)},
        {"{0:00} negative", "-03", TextFormat::Format("{0:00}", -3)},
        {"{0:00} float rounds", "05", TextFormat::Format("{0:00}", 4.6)},
        {"{0:00}:{1:00}", "01:05", TextFormat::Format("{0:00}:{1:00}", 1, 5)},
        {"{0:0.##} two places", "1.23", TextFormat::Format("{0:0.##}", 1.234)},
        {"{0:0.##} trims zeros", "1.5", TextFormat::Format("{0:0.##}", 1.5)},
        {"{0:0.##} whole", "2", TextFormat::Format("{0:0.##}", 2.0)},
        {"{0:0.##} small", "0.01", TextFormat::Format("{0:0.##}", 0.006)},
        {"{0:0.##} {1}", "12.35 MB", TextFormat::Format("{0:0.##} {1}", 12.345678, "MB")},
        {"{0:0.0}", "3.0", TextFormat::Format("{0:0.0}", 3)},
        {"literal around", "剩余次数：3", TextFormat::Format("剩余次数：{0}", 3)},
        {"rich text", "过关倒计时：<color=red>09秒</color>",
         TextFormat::Format("过关倒计时：<color=red>{0:00}秒</color>", 9)},
        {"repeated index", "a-a", TextFormat::Format("{0}-{0}", "a")},
        {"escaped braces", "{x} 1", TextFormat::Format("{{x}} {0}", 1)},
        {"float shortest", "0.1", TextFormat::Format("{0}", 0.1f)},
        {"double shortest", "2.5", TextFormat::Format("{0}", 2.5)},
        {"bool", "True", TextFormat::Format("{0}", true)},
        {"D3", "007", TextFormat::Format("{0:D3}", 7)},
        {"F2", "3.14", TextFormat::Format("{0:F2}", 3.14159)},
        {"N0 groups", "1,234,567", TextFormat::Format("{0:N0}", 1234567)},
        {"right align", "   ab", TextFormat::Format("{0,5}", "ab")},
        {"left align", "ab   |", TextFormat::Format("{0,-5}|", "ab")},
        {"vector text", "[1, 2.5, -3]", TextFormat::Format("[{0}, {1}, {2}]", 1.0f, 2.5f, -3.0f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.format;
}

TEST(TextFormat, ErrorsNameThePlaceholder) {
    struct Bad {
        const char* format;
        // A fragment of the message, so the wording around it is free to change.
        const char* mentions;
    };
    const Bad cases[] = {
        {"{1}", "placeholder {1} has no argument"},
        {"a {0", "unclosed"},
        {"a }", "stray"},
        {"{x}", "bad placeholder {x}"},
        {"{}", "bad placeholder {}"},
        {"{0,z}", "bad alignment"},
    };
    for (const Bad& c : cases) {
        try {
            // Only argument 0 is supplied, which makes {1} the first index out of range. The line
            // after this is reached only if nothing was thrown.
            TextFormat::Format(c.format, 1);
            ADD_FAILURE() << c.format << " should fail";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.format << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace tx
