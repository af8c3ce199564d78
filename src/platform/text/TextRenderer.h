#pragma once
// Lays out and rasterises texts, one per engine (Engine::Service<TextRenderer>()).
//
// Render() keeps finished texts keyed by (runs with their text, colour, weight and size;
// settings): asking again for an unchanged label returns the same picture without laying out
// or rasterising anything. The least recently used texts are dropped once the cache passes its
// byte budget; a picture still held by a caller stays valid (it is shared).
// Glyphs are rendered once per (weight, size, code point) and tinted with their run's colour.
//
// Colours are baked into the picture, so a label that fades should render with alpha 1 and
// apply its alpha when drawing rather than ask for a new picture every frame.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"
#include "platform/text/TextImage.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextSettings.h"

namespace tx {

class Engine;
class FontLibrary;

struct RenderedText {
    TextLayout layout;
    TextImage image;
};

class TextRenderer {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 64u << 20;
    // Pictures are clipped to this many pixels on each side (from their top-left ink).
    static constexpr int kMaxImageSide = 8192;

    struct Stats {
        std::uint64_t hits = 0;    // Render() answered from the cache
        std::uint64_t misses = 0;  // Render() laid out and rasterised
        std::uint64_t evictions = 0;
        std::size_t entries = 0;
        std::size_t bytes = 0;
        std::uint64_t glyphHits = 0;     // glyphs taken from the glyph cache
        std::uint64_t glyphRenders = 0;  // glyphs rendered by the font engine
    };

    explicit TextRenderer(Engine& engine);

    // The current engine's text renderer.
    static TextRenderer& Get();

    // The laid-out and rasterised text, from the cache when it was asked for before.
    std::shared_ptr<const RenderedText> Render(const std::vector<TextRun>& runs, const TextSettings& settings);
    // Rasterises a layout made with this renderer's fonts (not cached).
    TextImage Rasterize(const TextLayout& layout);

    FontLibrary& Fonts() { return fonts_; }
    GlyphCache& Glyphs() { return glyphs_; }
    Stats GetStats() const;
    void SetBudgetBytes(std::size_t bytes);
    std::size_t BudgetBytes() const { return budgetBytes_; }
    // Drops every cached text and glyph.
    void Clear();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const RenderedText> text;
        std::size_t bytes;
    };

    void CheckFontGeneration();
    void Evict();

    FontLibrary& fonts_;
    GlyphCache glyphs_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    std::size_t budgetBytes_ = kDefaultBudgetBytes;
    std::uint64_t hits_ = 0, misses_ = 0, evictions_ = 0;
    std::uint64_t fontGeneration_ = 0;
};

}  // namespace tx
