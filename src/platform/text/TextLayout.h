#pragma once
// Lays out runs of text in a box.
//
// Coordinates are pixels from the box's top-left corner, x to the right, y downwards.
// Characters are code points of the shown text (tags removed; a malformed UTF-8 byte is one
// character, as Utf8 counts them); "\n" is a character too.
//
// Line breaking: "\n" always breaks. With wrapping on, a line breaks after spaces, between
// any two CJK characters, and between a CJK character and a Latin one; closing punctuation
// (，。、！？；：）」』》〉】”’… and ASCII ,.!?;:)]}) never starts a line and opening
// punctuation (（「『《〈【“‘ and ASCII ([{) never ends one, so the character before or after
// moves along with it. A word longer than the line is cut where the line is full (at least
// one character per line). Spaces at the end of a wrapped line stay on that line but do not
// count in its width.
//
// Line heights: a line is as tall as the tallest font on it; the next line starts
// lineSpacing × that height lower. A text that ends with "\n" has an empty last line.
#include <vector>

#include "platform/core/Color.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"
#include "platform/text/TextSettings.h"

namespace tx {

class FontLibrary;

struct PlacedGlyph {
    char32_t codepoint = 0;
    int x = 0;  // pen position
    int y = 0;  // baseline
    int advance = 0;
    FontWeight weight = FontWeight::Regular;
    int size = 0;  // pixel size of the face it is drawn with
    Color color;
    int character = 0;  // index of the character in the shown text
};

struct TextLine {
    int x = 0;      // left edge after alignment
    int y = 0;      // top
    int width = 0;  // without trailing spaces
    int height = 0;
    int baseline = 0;  // y of the baseline
    int firstCharacter = 0;
    int characterCount = 0;  // including its trailing spaces and its "\n"
    int firstGlyph = 0;      // into TextLayout::glyphs
    int glyphCount = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;      // the shown lines (after truncation)
    std::vector<PlacedGlyph> glyphs;  // the drawn glyphs of the shown lines (no spaces, no "\n")
    int fontSize = 0;                 // the size used (best fit's choice)
    int lineCount = 0;                // all lines, shown or not
    int characterCount = 0;           // characters in the text
    // Characters of the text that the shown lines hold, from the start: the index at which the
    // first hidden line begins (all of them when nothing is hidden). A text cut into pages
    // takes this many characters (at least 1) for the page and lays out the rest again.
    int visibleCharacterCount = 0;
    // The width of the longest line when nothing wraps, and the height of all lines as they
    // wrap in the box (nothing truncated): the label's natural size.
    int preferredWidth = 0;
    int preferredHeight = 0;
    // Every line is shown and none is wider than the box.
    bool fits = true;

    // Missing fonts give zero metrics: the lines are empty and nothing is drawn.
    static TextLayout Build(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextSettings& settings);
};

}  // namespace tx
