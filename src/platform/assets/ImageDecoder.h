#pragma once
// PNG and SVG pictures to RGBA pixels (SDL2_image), on any thread.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tx {

class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;  // larger pictures are refused rather than allocated

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    enum class Format { Png, Svg };

    // The format from a file name's extension (".png", ".svg", any case); throws when neither.
    static Format FormatOf(std::string_view fileName);
    // Throws std::runtime_error with the reason when the bytes are not a picture of `format`.
    static Image Decode(std::span<const std::uint8_t> bytes, Format format);
    // SDL2_image's set-up; call once on the main thread before decoding on workers.
    static void GlobalInit();
    // Frees what SDL keeps for the calling thread (its error text); call as a worker ends.
    static void ThreadCleanup();
};

}  // namespace tx
