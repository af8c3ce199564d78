/*
 * Looks glyphs up under a packed key and, on a miss, renders them through the font library,
 * charging each bitmap against a byte budget.
 */
#include "platform/text/GlyphCache.h"

#include "platform/text/FontLibrary.h"

namespace tx {

const GlyphBitmap* GlyphCache::Find(FontLibrary& fonts, FontWeight weight, int pixelSize, char32_t c) {
    const std::uint64_t key = Key(weight, pixelSize, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        ++hits_;
        return &it->second;
    }
    Font* font = fonts.Get(weight, pixelSize);
    if (!font) return nullptr;
    GlyphBitmap bitmap = font->RenderGlyph(c);
    ++renders_;
    const std::size_t size = bitmap.coverage.size() + sizeof(GlyphBitmap);
    // Clearing before the insert keeps the new entry alive; a glyph larger than the whole budget
    // is still stored.
    if (bytes_ + size > budgetBytes_) Clear();
    bytes_ += size;
    return &glyphs_.emplace(key, std::move(bitmap)).first->second;
}

void GlyphCache::Clear() {
    glyphs_.clear();
    bytes_ = 0;
}

}  // namespace tx
