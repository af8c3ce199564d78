/*
 * Lays styled runs out as positioned lines and glyphs inside a label box. Measure() decodes the
 * runs into one flat list of characters with advances and kerning, cuts that list into lines and
 * adds up their heights. Fits() judges such a measurement against the box, and Build() uses the
 * pair repeatedly to search for a best-fit size. Place() then applies truncation and alignment to
 * the final measurement and emits the glyphs. Line and glyph records refer to characters by their
 * index in the flat list, which also counts spaces and newlines.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace tx {
namespace {

constexpr int kTabSpaces = 4;
// Below 2^24, so box sides convert to float exactly.
constexpr int kMaxBoxSide = 1 << 20;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
bool IsNewline(char32_t c) { return c == U'\n'; }
// Nothing is drawn for these.
bool IsBlank(char32_t c) { return c < 0x20 || c == 0x7F || IsSpace(c); }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x31FF) ||  // kana, bopomofo, hangul compatibility jamo
           (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed letters, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||  // Yi
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters that must not begin a wrapped line; IsOpening() lists those that must not end one.
bool IsClosing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'〕':
        case U'〗':
        case U'］':
        case U'｝':
        case U'．':
        case U'”':
        case U'’':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}': return true;
        default: return false;
    }
}

bool IsOpening(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'《':
        case U'〈':
        case U'【':
        case U'〔':
        case U'〖':
        case U'［':
        case U'｛':
        case U'“':
        case U'‘':
        case U'(':
        case U'[':
        case U'{': return true;
        default: return false;
    }
}

// One decoded character. The font is null when the library has none for the run, and the character
// then has no advance and yields no glyph.
struct Item {
    char32_t c;
    int run;
    Font* font;
    int advance;
    int kern;  // before this character, when it follows another of the same font on its line
};

// Covers items [start, end), with the ending "\n" and trailing spaces included in the range but
// not in the width.
struct Line {
    int start;
    int end;
    int width;
    int height;
    int ascent;
};

struct Measured {
    std::vector<Item> items;
    std::vector<Line> lines;
    std::vector<int> runSizes;
    int naturalWidth = 0;
    float height = 0;         // all lines
    std::vector<float> tops;  // per line
    bool allLinesFitWidth = true;
};

int RunSize(const TextRun& run, const TextSettings& settings, int size) {
    if (run.style.size <= 0) return size;
    if (!settings.bestFit) return run.style.size;
    // During best fit, tagged sizes shrink and grow with the label: a size of 30 in a label of 20
    // tried at 10 becomes 15. The max() keeps a font size of 0 from dividing by zero.
    const double scale = static_cast<double>(size) / std::max(1, settings.fontSize);
    return std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
}

// A line may begin at items[i] (i > 0) when wrapping.
bool CanBreakBefore(const std::vector<Item>& items, std::size_t i) {
    const char32_t previous = items[i - 1].c;
    const char32_t c = items[i].c;
    // These refusals come before the permissions below, so a closing mark stays with the previous
    // line even after a space or next to CJK. Refusing to break before a space leaves spaces at
    // the end of a line, where they are not counted in its width.
    if (IsSpace(c) || IsClosing(c) || IsOpening(previous)) return false;
    if (IsSpace(previous)) return true;
    return IsCjk(previous) || IsCjk(c);
}

// Widths of [start, end) without the trailing spaces and "\n".
int LineWidth(const std::vector<Item>& items, int start, int end) {
    int last = end;
    while (last > start && (IsSpace(items[last - 1].c) || IsNewline(items[last - 1].c))) --last;
    int width = 0;
    // The first character's kerning is left out, since its left neighbour is on another line.
    for (int i = start; i < last; ++i) width += (i > start ? items[i].kern : 0) + items[i].advance;
    return width;
}

void AddLine(Measured& measured, int start, int end) {
    Line line{start, end, LineWidth(measured.items, start, end), 0, 0};
    const auto include = [&line](const Font* font) {
        if (!font) return;
        line.height = std::max({line.height, font->LineHeight(), font->Ascent() + font->Descent()});
        line.ascent = std::max(line.ascent, font->Ascent());
    };
    for (int i = start; i < end; ++i) include(measured.items[i].font);
    // That line has no characters of its own, so it takes its height from the font of the "\n"
    // before it.
    if (start == end && start > 0) include(measured.items[start - 1].font);  // the empty line after a final "\n"
    measured.lines.push_back(line);
}

Measured Measure(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextSettings& settings, int size) {
    Measured measured;
    std::vector<Item>& items = measured.items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const int runSize = RunSize(run, settings, size);
        measured.runSizes.push_back(runSize);
        Font* font = fonts.Get(run.style.bold ? FontWeight::Bold : FontWeight::Regular, runSize);
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t c = Utf8::Next(run.text, pos);
            int advance = 0;
            int kern = 0;
            if (font) {
                if (c == U'\t') {
                    // A tab is a fixed four space widths, not a jump to the next tab stop.
                    advance = kTabSpaces * font->Advance(U' ');
                } else if (!IsBlank(c) || IsSpace(c)) {
                    advance = font->Advance(c);
                }
                // Compares font pointers rather than runs: the library returns the same font for
                // the same weight and size, so a pair split only by a colour tag is still kerned.
                if (!items.empty() && items.back().font == font && !IsBlank(c) && !IsBlank(items.back().c)) {
                    kern = font->Kerning(items.back().c, c);
                }
            }
            items.push_back({c, static_cast<int>(r), font, advance, kern});
        }
    }

    const int count = static_cast<int>(items.size());
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
    int start = 0;
    while (start < count) {
        int width = 0;
        int lastBreak = -1;
        int end = -1;
        for (int i = start; i < count; ++i) {
            const Item& item = items[i];
            // Checked before the width, so a "\n" stays on the line it ends however full that line
            // is.
            if (IsNewline(item.c)) {
                end = i + 1;
                break;
            }
            if (!wrap) continue;
            // Recorded before the overflow test, so the character that overflows can itself start
            // the next line. With 10 px advances and a 50 px box, "abcd efgh" overflows at "e" and
            // is cut there, giving lines of 40 and 40 px.
            if (i > start && CanBreakBefore(items, i)) lastBreak = i;
            const int next = width + (i > start ? item.kern : 0) + item.advance;
            // The i > start condition puts at least one character on each line, so the loop
            // advances even with a box width of 0. Spaces may run past the edge without forcing a
            // wrap.
            if (i > start && !IsSpace(item.c) && next > settings.width) {
                if (lastBreak > start) {
                    end = lastBreak;
                } else {
                    // No break opportunity: cut the word here, keeping punctuation with its neighbour.
                    end = i;
                    while (end > start + 1 && (IsClosing(items[end].c) || IsOpening(items[end - 1].c))) --end;
                }
                break;
            }
            width = next;
        }
        if (end < 0) end = count;
        AddLine(measured, start, end);
        start = end;
    }
    // "a\n" thus has two lines, [0, 2) and [2, 2), while an empty text has none.
    if (count > 0 && IsNewline(items.back().c)) AddLine(measured, count, count);

    // Natural width: lines split at "\n" only.
    for (int lineStart = 0; lineStart <= count;) {
        int lineEnd = lineStart;
        while (lineEnd < count && !IsNewline(items[lineEnd].c)) ++lineEnd;
        measured.naturalWidth = std::max(measured.naturalWidth, LineWidth(items, lineStart, lineEnd));
        lineStart = lineEnd + 1;
    }

    // Spacing scales the distance between line tops but not the last line's own height: two 20 px
    // lines at spacing 1.5 have tops 0 and 30 and a total height of 50, not 60.
    float top = 0;
    for (std::size_t k = 0; k < measured.lines.size(); ++k) {
        const Line& line = measured.lines[k];
        measured.tops.push_back(top);
        measured.height = top + static_cast<float>(line.height);
        top += static_cast<float>(line.height) * settings.lineSpacing;
        // Wrapping does not rule this out, because a single character can be wider than the box.
        if (line.width > settings.width) measured.allLinesFitWidth = false;
    }
    return measured;
}

bool Fits(const Measured& measured, const TextSettings& settings) {
    // The small tolerance absorbs float rounding from the line spacing; Place() uses the same
    // amount when it truncates.
    return measured.allLinesFitWidth && measured.height <= static_cast<float>(settings.height) + 0.01f;
}

TextLayout Place(const Measured& measured, const std::vector<TextRun>& runs, const TextSettings& settings, int size) {
    TextLayout layout;
    layout.fontSize = size;
    layout.lineCount = static_cast<int>(measured.lines.size());
    layout.characterCount = static_cast<int>(measured.items.size());
    layout.preferredWidth = measured.naturalWidth;
    layout.preferredHeight = static_cast<int>(std::ceil(measured.height - 0.01f));
    layout.fits = Fits(measured, settings);

    std::size_t shown = measured.lines.size();
    if (settings.verticalOverflow == VerticalOverflow::Truncate) {
        shown = 0;
        // Only whole lines are shown, and the first that does not fit ends the text. In a 45 px
        // box the two lines above end at 20 and 50, so one is shown.
        while (shown < measured.lines.size() &&
               measured.tops[shown] + static_cast<float>(measured.lines[shown].height) <=
                   static_cast<float>(settings.height) + 0.01f) {
            ++shown;
        }
    }
    layout.visibleCharacterCount = shown < measured.lines.size() ? measured.lines[shown].start : layout.characterCount;

    // Alignment uses the shown lines only. For that one 20 px line in 45 px, middle alignment
    // gives an offset of 12.5 and y rounds to 13. Text taller than the box gets a negative offset
    // and sticks out.
    const float shownHeight = shown == 0
                                  ? 0.0f
                                  : measured.tops[shown - 1] + static_cast<float>(measured.lines[shown - 1].height);
    float offsetY = 0;
    if (settings.verticalAlign == VerticalAlign::Middle)
        offsetY = (static_cast<float>(settings.height) - shownHeight) / 2;
    if (settings.verticalAlign == VerticalAlign::Bottom) offsetY = static_cast<float>(settings.height) - shownHeight;

    for (std::size_t k = 0; k < shown; ++k) {
        const Line& source = measured.lines[k];
        TextLine line;
        line.width = source.width;
        line.height = source.height;
        line.y = static_cast<int>(std::floor(offsetY + measured.tops[k] + 0.5f));
        line.baseline = line.y + source.ascent;
        if (settings.horizontalAlign == HorizontalAlign::Center)
            line.x = static_cast<int>(std::floor((settings.width - source.width) / 2.0));
        if (settings.horizontalAlign == HorizontalAlign::Right) line.x = settings.width - source.width;
        line.firstCharacter = source.start;
        line.characterCount = source.end - source.start;
        line.firstGlyph = static_cast<int>(layout.glyphs.size());
        int pen = line.x;
        for (int i = source.start; i < source.end; ++i) {
            const Item& item = measured.items[i];
            if (i > source.start) pen += item.kern;
            // Blank characters move the pen without adding a glyph, so a line's glyph count can be
            // below its character count; the index i stored last ties each glyph back to its
            // character.
            if (!IsBlank(item.c) && item.font) {
                const TextRun& run = runs[item.run];
                layout.glyphs.push_back({item.c, pen, line.baseline, item.advance, item.font->Weight(),
                                         measured.runSizes[item.run], run.style.color, i});
            }
            pen += item.advance;
        }
        line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace

TextLayout TextLayout::Build(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextSettings& requested) {
    TextSettings settings = requested;
    settings.width = std::clamp(settings.width, 0, kMaxBoxSide);
    settings.height = std::clamp(settings.height, 0, kMaxBoxSide);
    // Must come before the clamp, which would let a NaN through unchanged.
    if (!std::isfinite(settings.lineSpacing)) settings.lineSpacing = 1.0f;
    settings.lineSpacing = std::clamp(settings.lineSpacing, 0.0f, 100.0f);
    int size = std::clamp(settings.fontSize, 1, FontLibrary::kMaxPixelSize);
    if (settings.bestFit) {
        // The two limits may be given in either order.
        const int low = std::clamp(std::min(settings.bestFitMinSize, settings.bestFitMaxSize), 1,
                                   FontLibrary::kMaxPixelSize);
        const int high = std::clamp(std::max(settings.bestFitMinSize, settings.bestFitMaxSize), 1,
                                    FontLibrary::kMaxPixelSize);
        // The lower limit is also the answer when even that size does not fit.
        size = low;
        if (Fits(Measure(fonts, runs, settings, low), settings)) {
            int a = low, b = high;  // a fits; the answer is in [a, b]
            // Bisection relies on smaller sizes fitting whenever a larger one does. Each size
            // tried opens its fonts through the library, which keeps them for later layouts.
            while (a < b) {
                // Rounded up so that the range shrinks each time: with a = 10 and b = 11 the
                // middle is 11, whereas rounding down would give 10 again and loop forever if it
                // fits.
                const int middle = a + (b - a + 1) / 2;
                if (Fits(Measure(fonts, runs, settings, middle), settings)) {
                    a = middle;
                } else {
                    b = middle - 1;
                }
            }
            size = a;
        }
    }
    return Place(Measure(fonts, runs, settings, size), runs, settings, size);
}

}  // namespace tx
