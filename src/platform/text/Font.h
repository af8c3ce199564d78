#pragma once
// One font face opened at one pixel size (FontLibrary opens and owns them). Metrics are in
// whole pixels; y grows downwards from the baseline in glyph bitmaps.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace tx {

enum class FontWeight { Regular, Bold };

// The 8-bit coverage of one glyph, trimmed to its ink. (left, top) is the position of the
// bitmap's top-left pixel relative to the pen position on the baseline (top is negative for
// ink above the baseline). A blank glyph (a space) has an empty bitmap.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;  // width × height, rows top first
};

class Font {
public:
    // Takes ownership of an opened font. `synthesizeBold` emboldens a regular face.
    Font(_TTF_Font* font, FontWeight weight, int pixelSize, bool synthesizeBold);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontWeight Weight() const { return weight_; }
    int PixelSize() const { return pixelSize_; }
    std::string FamilyName() const;

    int Ascent() const { return ascent_; }          // pixels above the baseline
    int Descent() const { return descent_; }        // pixels below the baseline (positive)
    int LineHeight() const { return lineHeight_; }  // baseline to baseline at line spacing 1

    // Horizontal advance of a code point (kept after the first query).
    int Advance(char32_t c);
    // Adjustment between two consecutive code points (0 when the face has no kerning for them).
    int Kerning(char32_t previous, char32_t c);
    // Whether the face has a real glyph for `c` (otherwise the face's missing-glyph box is drawn).
    bool HasGlyph(char32_t c) const;

    // Renders one glyph (not cached here; see GlyphCache). Empty when it cannot be rendered.
    GlyphBitmap RenderGlyph(char32_t c) const;

private:
    _TTF_Font* font_;
    FontWeight weight_;
    int pixelSize_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineHeight_ = 0;
    std::unordered_map<char32_t, int> advances_;
};

}  // namespace tx
