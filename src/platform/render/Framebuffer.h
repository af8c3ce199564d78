#pragma once
// An RGBA picture the software renderer draws into, 8 bits per channel.
//
// Coordinates are screen pixels: (0, 0) is the lower-left pixel, y goes up (the same as a
// camera's screen points). The bytes are kept with the top row first, as a PNG stores them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Color.h"

namespace tx {

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes (sizes below 0 count as 0); the pixels become transparent black.
    void Resize(int width, int height);
    void Clear(Color color);

    // The pixel as 0xRRGGBBAA; 0 outside the picture.
    std::uint32_t PixelAt(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t rgba);
    // width × height × 4 bytes, top row first.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::uint8_t* Row(int y) { return bytes_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4; }

    // Writes a PNG; false (and logged, with the path and the reason) when it cannot.
    bool SavePng(const std::filesystem::path& path) const;

    // 0..1 colour as 0xRRGGBBAA (each channel rounded, clamped).
    static std::uint32_t Pack(Color color);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tx
