/*
 * Decodes PNG or SVG bytes held in memory into tightly packed RGBA rows. Decode checks a PNG's
 * header itself, lets SDL_image build a surface, converts that to one pixel layout and copies it
 * into a vector the caller owns. Failures are thrown as std::runtime_error, and the surfaces are
 * freed on each way out.
 */
#include "platform/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace tx {
namespace {

// Each byte is widened before the shift, since a first byte of 0x80 or more shifted by 24 would
// not fit a signed int. The bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Only `text` is lowered, so `suffix` must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Reads the size from the header so that an oversized picture is refused before the decoder
// allocates its pixels.
void CheckPngHeader(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature (8) plus the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. The reads at offsets 12, 16 and 20 below rely on it.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0) throw std::runtime_error("not a PNG file");
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) throw std::runtime_error("damaged PNG: no header chunk");
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0) throw std::runtime_error("damaged PNG: empty size");
    if (width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide)
        throw std::runtime_error("the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels; at most " + std::to_string(ImageDecoder::kMaxSide) + " per side is allowed");
}

}  // namespace

void ImageDecoder::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

void ImageDecoder::ThreadCleanup() { SDL_TLSCleanup(); }

ImageDecoder::Format ImageDecoder::FormatOf(std::string_view fileName) {
    if (EndsWithNoCase(fileName, ".png")) return Format::Png;
    if (EndsWithNoCase(fileName, ".svg")) return Format::Svg;
    throw std::runtime_error("not a .png or .svg file");
}

ImageDecoder::Image ImageDecoder::Decode(std::span<const std::uint8_t> bytes, Format format) {
    if (bytes.empty()) throw std::runtime_error("the file is empty");
    if (format == Format::Png) CheckPngHeader(bytes);
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("the file is too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("cannot read the bytes: ") + SDL_GetError());
    // The argument 1 makes SDL_image close `rw` itself, on failure too, so it must not be closed
    // here.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
        IMG_LoadTyped_RW(rw, 1, format == Format::Png ? "PNG" : "SVG"), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(
            std::string(format == Format::Png ? "cannot decode the PNG: " : "cannot decode the SVG: ") +
            SDL_GetError());
    if (loaded->w <= 0 || loaded->h <= 0) throw std::runtime_error("the picture has no size");
    // For an SVG this is the first size check, as its size is known only once it is loaded.
    if (loaded->w > kMaxSide || loaded->h > kMaxSide)
        throw std::runtime_error("the picture is " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                                 " pixels; at most " + std::to_string(kMaxSide) + " per side is allowed");
    // RGBA32 means the bytes R, G, B, A in memory order on any processor.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(std::string("cannot convert the picture: ") + SDL_GetError());

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(image.height));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copies row by row because a surface row may carry padding: pitch can be larger than width ×
    // 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    source + static_cast<std::size_t>(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace tx
