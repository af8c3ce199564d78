/*
 * Holds an RGBA picture whose rows are stored from the top down while callers count y from the
 * bottom, so pixel access flips y. Colours travel as one number with red in the highest byte;
 * Clear and SetPixel split it by shifts, which keeps the byte order the same on any machine.
 * SavePng lends the same bytes to SDL.
 */
#include "platform/render/Framebuffer.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace tx {

Framebuffer::Framebuffer(int width, int height) { Resize(width, height); }

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Widening before the multiplication keeps large sizes from overflowing int.
    bytes_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::uint32_t Framebuffer::Pack(Color c) {
    auto channel = [](float v) -> std::uint32_t {
        // The negated test sends NaN to 0 too, so it never reaches lround.
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        // Rounds to the nearest step: 0.5 gives 127.5, stored as 128.
        return static_cast<std::uint32_t>(std::lround(v * 255.0f));
    };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

void Framebuffer::Clear(Color color) {
    const std::uint32_t packed = Pack(color);
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(packed >> 24), static_cast<std::uint8_t>(packed >> 16),
                                static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed)};
    // With height 0 and a positive width, rowBytes is above 0 but there is no storage, so the
    // first loop would write out of bounds.
    if (bytes_.empty()) return;
    // One row by pixels, then every other row copied from it.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(bytes_.data() + i, px, 4);
    for (std::size_t offset = rowBytes; offset < bytes_.size(); offset += rowBytes)
        std::memcpy(bytes_.data() + offset, bytes_.data(), std::min(rowBytes, bytes_.size() - offset));
}

std::uint32_t Framebuffer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // In a picture 3 rows high, y = 0 reads stored row 2 and y = 2 reads stored row 0.
    const std::uint8_t* p = bytes_.data() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void Framebuffer::SetPixel(int x, int y, std::uint32_t rgba) {
    // Row does no range check of its own, so this test has to come before it.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

bool Framebuffer::SavePng(const std::filesystem::path& path) const {
    if (width_ == 0 || height_ == 0) {
        Log::Error("Framebuffer: cannot write \"" + path.string() + "\": the picture is empty");
        return false;
    }
    // SDL only reads the pixels; the cast drops const for its interface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                                              32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Framebuffer: cannot write \"" + path.string() + "\": " + SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(surface, path.string().c_str());
    // The surface only borrows bytes_, so freeing it leaves the picture intact. It is freed before
    // the result is checked so that both outcomes release it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("Framebuffer: cannot write \"" + path.string() + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tx
