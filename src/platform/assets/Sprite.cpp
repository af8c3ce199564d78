/*
 * Holds a picture's pixels and checks on construction that they fit its size, which lets PixelAt
 * index them after a bounds check alone.
 */
#include "platform/assets/Sprite.h"

#include <stdexcept>

namespace tx {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba, float pixelsPerUnit)
    : Object(std::move(name)), width_(width), height_(height), pixelsPerUnit_(pixelsPerUnit), pixels_(std::move(rgba)) {
    // Negative sides are tested first, as the casts would make them huge. A 2x3 picture needs 24
    // bytes.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("Sprite \"" + Name() + "\": the pixels do not match its size");
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite \"" + Name() + "\": pixels per unit must be positive");
}

std::uint32_t Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // With width 4, pixel (1, 2) starts at (2 × 4 + 1) × 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           4;
    return static_cast<std::uint32_t>(pixels_[at]) << 24 | static_cast<std::uint32_t>(pixels_[at + 1]) << 16 |
           static_cast<std::uint32_t>(pixels_[at + 2]) << 8 | pixels_[at + 3];
}

}  // namespace tx
