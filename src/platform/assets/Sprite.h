#pragma once
// A picture loaded from a PNG or SVG asset: its size in pixels, its pixels (RGBA, 8 bits per
// channel, rows from the top) and its size in world units (pixels / PixelsPerUnit).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/scene/Object.h"

namespace tx {

class Sprite : public Object {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
           float pixelsPerUnit = kDefaultPixelsPerUnit);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 Size() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    // width × height × 4 bytes: R, G, B, A.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    std::uint32_t PixelAt(int x, int y) const;

private:
    int width_;
    int height_;
    float pixelsPerUnit_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace tx
