#pragma once
// A rasterised text: RGBA, 8 bits per channel, straight (not premultiplied) alpha, rows top
// first. The picture covers the ink of the glyphs only; (left, top) is where its top-left
// pixel sits relative to the label box's top-left corner (y downwards), and may be negative
// when text overflows the box. An empty text (or one with no font) is 0 × 0.
#include <cstdint>
#include <vector>

namespace tx {

struct TextImage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4

    bool Empty() const { return width == 0 || height == 0; }
    // The pixel at (x, y) of the picture as 0xRRGGBBAA; 0 outside it.
    std::uint32_t PixelAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
};

}  // namespace tx
