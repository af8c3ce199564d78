#pragma once
// Rendered glyphs kept by (weight, pixel size, code point): each glyph is rendered once.
// When the cached bitmaps pass the byte budget the cache is emptied and fills again.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/text/Font.h"

namespace tx {

class FontLibrary;

class GlyphCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

    // The glyph's coverage; null when there is no font. Valid until the next Clear() (or until
    // a later Find() empties the cache at its budget).
    const GlyphBitmap* Find(FontLibrary& fonts, FontWeight weight, int pixelSize, char32_t c);
    void Clear();

    void SetBudgetBytes(std::size_t bytes) { budgetBytes_ = bytes; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Size() const { return glyphs_.size(); }
    std::uint64_t Hits() const { return hits_; }
    std::uint64_t Renders() const { return renders_; }

private:
    static std::uint64_t Key(FontWeight weight, int pixelSize, char32_t c) {
        return (std::uint64_t{weight == FontWeight::Bold ? 1u : 0u} << 62) |
               (std::uint64_t(static_cast<std::uint32_t>(pixelSize)) << 32) | c;
    }

    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
    std::size_t bytes_ = 0;
    std::size_t budgetBytes_ = kDefaultBudgetBytes;
    std::uint64_t hits_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace tx
