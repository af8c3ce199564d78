/*
 * Turns styled runs into finished pictures and keeps them, so an unchanged label costs one hash
 * lookup. Render() packs runs and settings into a byte string, looks it up, and on a miss builds a
 * layout, rasterises it and stores both. The cache is a list in order of use plus an index from
 * key to list position; the two and bytes_ must change together. Both Render() and Rasterize()
 * first compare the font library's generation with the stored one, since new fonts make cached
 * texts and glyphs stale.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/text/FontLibrary.h"

namespace tx {
namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Each text is preceded by its byte length, and the other fields have a fixed size, so two
// different run lists cannot give the same key. A new setting that affects the picture has to be
// added here, or Render() returns a picture made with its old value.
std::string MakeKey(const std::vector<TextRun>& runs, const TextSettings& s) {
    std::string key;
    key.reserve(64 + runs.size() * 32);
    for (int value : {s.fontSize, s.width, s.height, static_cast<int>(s.horizontalAlign),
                      static_cast<int>(s.verticalAlign), static_cast<int>(s.horizontalOverflow),
                      static_cast<int>(s.verticalOverflow), s.bestFit ? 1 : 0, s.bestFitMinSize, s.bestFitMaxSize}) {
        AppendBytes(key, value);
    }
    AppendBytes(key, s.lineSpacing);
    for (const TextRun& run : runs) {
        AppendBytes(key, run.style.color.r);
        AppendBytes(key, run.style.color.g);
        AppendBytes(key, run.style.color.b);
        AppendBytes(key, run.style.color.a);
        AppendBytes(key, run.style.size);
        key.push_back(run.style.bold ? 'b' : 'r');
        AppendBytes(key, run.text.size());
        key += run.text;
    }
    return key;
}

// Rounds to nearest: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Straight-alpha "over" of one colour at `alpha` onto the pixel.
void Blend(std::uint8_t* pixel, const std::uint8_t color[3], unsigned alpha) {
    if (alpha == 0) return;
    const unsigned below = pixel[3];
    // With nothing below, or an opaque colour on top, the result is the new colour itself. Past
    // this point alpha is at least 1, so the division by outAlpha255 is never by zero.
    if (below == 0 || alpha == 255) {
        pixel[0] = color[0], pixel[1] = color[1], pixel[2] = color[2], pixel[3] = static_cast<std::uint8_t>(alpha);
        return;
    }
    const unsigned belowWeight = below * (255 - alpha);  // scaled by 255
    // Both weights carry a factor of 255 to stay in integers. White at alpha 128 over black at
    // alpha 128: belowWeight is 16256, outAlpha255 48896, the channel becomes 170 and the alpha
    // 192.
    const unsigned outAlpha255 = alpha * 255 + belowWeight;
    for (int i = 0; i < 3; ++i) {
        pixel[i] = static_cast<std::uint8_t>((color[i] * alpha * 255 + pixel[i] * belowWeight + outAlpha255 / 2) /
                                             outAlpha255);
    }
    pixel[3] = static_cast<std::uint8_t>((outAlpha255 + 127) / 255);
}

// Counts capacity rather than size, as reserved memory is held too.
std::size_t LayoutBytes(const TextLayout& layout) {
    return layout.glyphs.capacity() * sizeof(PlacedGlyph) + layout.lines.capacity() * sizeof(TextLine);
}

}  // namespace

TextRenderer::TextRenderer(Engine& engine)
    : fonts_(engine.Service<FontLibrary>()), fontGeneration_(fonts_.Generation()) {}

TextRenderer& TextRenderer::Get() { return Engine::Current().Service<TextRenderer>(); }

void TextRenderer::CheckFontGeneration() {
    if (fonts_.Generation() == fontGeneration_) return;
    fontGeneration_ = fonts_.Generation();
    Clear();
}

std::shared_ptr<const RenderedText> TextRenderer::Render(const std::vector<TextRun>& runs,
                                                         const TextSettings& settings) {
    CheckFontGeneration();
    std::string key = MakeKey(runs, settings);
    if (auto it = index_.find(key); it != index_.end()) {
        ++hits_;
        // splice moves the node without copying it, so the iterator held in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->text;
    }
    ++misses_;
    auto text = std::make_shared<RenderedText>();
    text->layout = TextLayout::Build(fonts_, runs, settings);
    // Rasterize() may clear the whole cache if the fonts changed, so the new entry is added only
    // after it.
    text->image = Rasterize(text->layout);
    // The key counts twice because the list entry and the index each hold a copy; the entry needs
    // its own so Evict() can find the index element.
    const std::size_t bytes = text->image.rgba.size() + LayoutBytes(text->layout) + 2 * key.size() +
                              sizeof(RenderedText) + sizeof(Entry);
    entries_.push_front(Entry{key, text, bytes});
    index_.emplace(std::move(key), entries_.begin());
    bytes_ += bytes;
    Evict();
    return text;
}

void TextRenderer::Evict() {
    // The newest entry stays even when it alone exceeds the budget, so a budget of 0 still keeps
    // one text.
    while (bytes_ > budgetBytes_ && entries_.size() > 1) {
        const Entry& last = entries_.back();
        bytes_ -= last.bytes;
        // The index goes first: last.key lives in the list node that pop_back destroys.
        index_.erase(last.key);
        entries_.pop_back();
        ++evictions_;
    }
}

// Two passes: the first finds the box around the ink, the second blends glyphs into it in layout
// order, so later glyphs cover earlier ones.
TextImage TextRenderer::Rasterize(const TextLayout& layout) {
    CheckFontGeneration();
    TextImage image;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const GlyphBitmap* bitmap = glyphs_.Find(fonts_, glyph.weight, glyph.size, glyph.codepoint);
        if (!bitmap || bitmap->coverage.empty()) continue;
        minX = std::min(minX, glyph.x + bitmap->left);
        minY = std::min(minY, glyph.y + bitmap->top);
        maxX = std::max(maxX, glyph.x + bitmap->left + bitmap->width);
        maxY = std::max(maxY, glyph.y + bitmap->top + bitmap->height);
    }
    // Without any ink the bounds keep their starting values, and the default image is returned.
    if (minX >= maxX || minY >= maxY) return image;
    image.left = minX;
    image.top = minY;
    // A runaway text (one endless line, say) is clipped rather than allocating without bound.
    image.width = std::min(maxX - minX, kMaxImageSide);
    image.height = std::min(maxY - minY, kMaxImageSide);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const GlyphBitmap* bitmap = glyphs_.Find(fonts_, glyph.weight, glyph.size, glyph.codepoint);
        if (!bitmap || bitmap->coverage.empty()) continue;
        const std::uint8_t color[3] = {ToByte(glyph.color.r), ToByte(glyph.color.g), ToByte(glyph.color.b)};
        const unsigned alpha = ToByte(glyph.color.a);
        // Not negative, because minX is the minimum over the same glyphs; both passes must
        // therefore skip the same ones.
        const int originX = glyph.x + bitmap->left - minX;
        const int originY = glyph.y + bitmap->top - minY;
        // Beyond the clipped side this is zero or less, and the glyph is skipped.
        const int rows = std::min(bitmap->height, image.height - originY);
        const int columns = std::min(bitmap->width, image.width - originX);
        if (rows <= 0 || columns <= 0) continue;
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* coverage = bitmap->coverage.data() + static_cast<std::size_t>(y) * bitmap->width;
            std::uint8_t* row = image.rgba.data() + (static_cast<std::size_t>(originY + y) * image.width + originX) * 4;
            for (int x = 0; x < columns; ++x) Blend(row + x * 4, color, (coverage[x] * alpha + 127) / 255);
        }
    }
    return image;
}

TextRenderer::Stats TextRenderer::GetStats() const {
    Stats stats;
    stats.hits = hits_;
    stats.misses = misses_;
    stats.evictions = evictions_;
    stats.entries = entries_.size();
    stats.bytes = bytes_;
    stats.glyphHits = glyphs_.Hits();
    stats.glyphRenders = glyphs_.Renders();
    return stats;
}

void TextRenderer::SetBudgetBytes(std::size_t bytes) {
    budgetBytes_ = bytes;
    Evict();
}

// The hit, miss and eviction counts stay. Glyphs are dropped here but not by Evict(), whose budget
// covers finished texts only.
void TextRenderer::Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
    glyphs_.Clear();
}

}  // namespace tx
