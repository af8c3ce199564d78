#pragma once
// How a label lays out its text in its box. Sizes are pixels.
namespace tx {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Wrap: lines wrap at the box width (this is the label's wrapping switch). Overflow: lines
// break only at "\n" and may run past the box.
enum class HorizontalOverflow { Wrap, Overflow };
// Truncate: only lines that fit entirely in the box height are shown. Overflow: all are.
enum class VerticalOverflow { Truncate, Overflow };

// Out-of-range values are clamped when laid out: box sides to 0..2^20, line spacing to 0..100
// (1 when not a number), sizes to 1..1000.
struct TextSettings {
    int fontSize = 32;  // the size of runs without a <size> tag
    int width = 0;      // the box
    int height = 0;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiplies the distance from one line's top to the next
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Best fit: the font size becomes the largest size in [bestFitMinSize, bestFitMaxSize] at
    // which every line fits in the box (bestFitMinSize when none does); fontSize is then
    // ignored, and <size> tags scale with the chosen size.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace tx
