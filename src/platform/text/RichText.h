#pragma once
// Rich-text labels: a text with a few inline tags becomes runs of one style each.
//
// Tags (names are case-insensitive, values may be quoted):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name>   ...  </color>
//   <b> ... </b>                                           bold face
//   <size=N> ... </size>                                   N pixels, 1..1000
// Tags nest; a closing tag closes the innermost open tag and must be of its kind. Anything
// else between '<' and '>' (unknown tags, bad values, a closing tag that does not match the
// innermost open tag) is kept as literal text; parsing never fails. A tag still open at the
// end of the text applies to the end, so a label that is typed in character by character
// shows its colours while the closing tag has not arrived yet.
//
// Colour names: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow (the usual HTML values; green is #008000, lime is #00FF00).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace tx {

// The style of a run. size 0 means "the label's font size" (which best fit may shrink);
// a <size> tag sets an absolute pixel size.
struct TextStyle {
    Color color = Color::White();
    bool bold = false;
    int size = 0;

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8, tags removed
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

// Splits a rich text into runs; adjacent runs of the same style are merged and empty runs
// are left out (an empty text gives no runs).
std::vector<TextRun> ParseRich(std::string_view text, const TextStyle& defaults = {});
// A plain label: the whole text as one run, tags and all (no run for an empty text).
std::vector<TextRun> PlainRuns(std::string_view text, const TextStyle& defaults = {});
// "#RRGGBB", "#RRGGBBAA" or a colour name from the list above; nothing when it is neither.
std::optional<Color> ParseTextColor(std::string_view value);
// The text of the runs joined (what is shown, without tags).
std::string RunsText(const std::vector<TextRun>& runs);

}  // namespace tx
