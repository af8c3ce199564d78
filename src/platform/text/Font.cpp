/*
 * Wraps one SDL_ttf font handle and turns its answers into pixel metrics, kerning and trimmed
 * glyph coverage. The constructor derives the vertical metrics once, while advances are asked for
 * on demand and remembered. Rendering goes through a temporary SDL surface whose alpha is copied
 * into a bitmap placed relative to the pen. The handle is closed with the object, so SDL_ttf must
 * still be running at that point.
 */
#include "platform/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace tx {

Font::Font(_TTF_Font* font, FontWeight weight, int pixelSize, bool synthesizeBold)
    : font_(font), weight_(weight), pixelSize_(pixelSize) {
    if (synthesizeBold) TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
    ascent_ = TTF_FontAscent(font_);
    // SDL_ttf gives the descent as a negative offset, so -4 becomes 4. With an ascent of 14 and a
    // line skip of 17, the line height is then raised to 18.
    descent_ = -TTF_FontDescent(font_);
    lineHeight_ = std::max(TTF_FontLineSkip(font_), ascent_ + descent_);
}

Font::~Font() { TTF_CloseFont(font_); }

std::string Font::FamilyName() const {
    const char* name = TTF_FontFaceFamilyName(font_);
    return name ? name : "";
}

int Font::Advance(char32_t c) {
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    // A failed lookup is kept as 0 as well, so it is not repeated for each use of the character.
    advances_.emplace(c, advance);
    return advance;
}

int Font::Kerning(char32_t previous, char32_t c) {
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(c));
}

bool Font::HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0; }

GlyphBitmap Font::RenderGlyph(char32_t c) const {
    GlyphBitmap bitmap;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0) return bitmap;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!rendered) return bitmap;
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return bitmap;
    }
    SDL_LockSurface(surface);
    // The glyph is drawn in white, so alpha alone carries its coverage; ARGB8888 holds it in the
    // top byte of the native 32-bit value.
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    // The bounds start inverted: if no pixel has ink, x1 stays -1 and the bitmap is returned
    // empty.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        // The rendered surface starts at the pen position (or at the ink when it reaches left of
        // the pen) and at the ascent line.
        bitmap.width = x1 - x0 + 1;
        bitmap.height = y1 - y0 + 1;
        bitmap.left = std::min(0, minX) + x0;
        // With an ascent of 14 and the first inked row at 3, top is -11.
        bitmap.top = -ascent_ + y0;
        bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x] = alphaAt(x0 + x, y0 + y);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

}  // namespace tx
