/*
 * Tells a sound's format from its leading bytes rather than from a file name, and measures it
 * without keeping decoded audio. Inspect routes to one of two readers: the WAV one lets SDL decode
 * the buffer and divides the decoded length, while the Ogg one walks the page headers itself and
 * decodes no audio packet. The little-endian and checksum helpers serve the Ogg walk. Nothing
 * outlives a call but a constant checksum table.
 */
#include "platform/assets/AudioDecoder.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tx {
namespace {

std::uint32_t Little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Starts at p[7] so that it ends up as the top byte: 01 02 followed by six zeros gives 0x0201, or
// 513.
std::uint64_t Little64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// The checksum of Ogg pages: CRC-32 with polynomial 0x04C11DB7, no reflection, start 0.
std::uint32_t OggCrc(std::span<const std::uint8_t> page) {
    // Built once, on the first call; C++ makes that safe even when several threads arrive
    // together. Entry i is what byte i leaves after eight shifts: for i = 1 the bit reaches the
    // top after seven, and the eighth drops it and leaves 0x04C11DB7.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

}  // namespace

AudioClip::Format AudioDecoder::Inspect(std::span<const std::uint8_t> bytes) {
    // RIFF is a container for other things than sound too, so the form name at byte 8 must match
    // as well; bytes 4 to 7 hold a size and are skipped. The length test comes first so that
    // memcmp stays inside the data.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return InspectWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return InspectOggVorbis(bytes);
    throw std::runtime_error("not a WAV or OGG file");
}

AudioClip::Format AudioDecoder::InspectWav(std::span<const std::uint8_t> bytes) {
    // SDL takes the length as an int, so anything larger has to be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("the file is too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("cannot read the bytes: ") + SDL_GetError());
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure too, so it must not be closed again here.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length))
        throw std::runtime_error(std::string("cannot decode the WAV: ") + SDL_GetError());
    // Only the decoded length is needed, so the samples go back before the checks below can throw.
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    // Also keeps the division below from dividing by zero.
    if (wavFormat.channels == 0 || wavFormat.freq <= 0 || bytesPerFrame <= 0)
        throw std::runtime_error("the WAV has no usable format");
    AudioClip::Format format;
    format.encoding = AudioEncoding::Wav;
    format.channels = wavFormat.channels;
    format.frequency = wavFormat.freq;
    // Length counts bytes over all channels. For 16-bit stereo a frame is 2 * 2 = 4 bytes, so
    // 176400 bytes are 44100 samples per channel.
    format.samples = static_cast<std::int64_t>(length / static_cast<Uint32>(bytesPerFrame));
    return format;
}

// Each turn of the loop proves that a page is complete before reading further into it, then steps
// over it by its computed size. The first page must carry the Vorbis header and fixes the stream's
// serial; later pages only move the end position.
AudioClip::Format AudioDecoder::InspectOggVorbis(std::span<const std::uint8_t> bytes) {
    AudioClip::Format format;
    format.encoding = AudioEncoding::OggVorbis;
    std::size_t at = 0;
    bool first = true;
    std::uint32_t serial = 0;
    std::int64_t lastGranule = -1;
    bool ended = false;
    int pages = 0;
    while (at < bytes.size()) {
        const std::string where = "Ogg page " + std::to_string(pages) + " (byte " + std::to_string(at) + ")";
        // The pages must follow one another without gaps up to the last byte, so stray bytes after
        // the final page fail as well.
        if (bytes.size() - at < 27 || std::memcmp(bytes.data() + at, "OggS", 4) != 0)
            throw std::runtime_error("damaged OGG: " + where + " does not start a page");
        const std::uint8_t* page = bytes.data() + at;
        if (page[4] != 0) throw std::runtime_error("damaged OGG: " + where + " has an unknown version");
        const std::uint8_t headerType = page[5];
        const auto granule = static_cast<std::int64_t>(Little64(page + 6));
        const std::uint32_t pageSerial = Little32(page + 14);
        const std::uint32_t storedCrc = Little32(page + 22);
        const std::size_t segments = page[26];
        if (bytes.size() - at < 27 + segments) throw std::runtime_error("damaged OGG: " + where + " is cut off");
        std::size_t bodySize = 0;
        // The body size is the sum of the segment table: entries 255, 255 and 10 give 520 bytes,
        // and a page of 27 + 3 + 520 = 550.
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
        const std::size_t pageSize = 27 + segments + bodySize;
        if (bytes.size() - at < pageSize) throw std::runtime_error("damaged OGG: " + where + " is cut off");
        if (OggCrc(std::span(page, pageSize)) != storedCrc)
            throw std::runtime_error("damaged OGG: " + where + " fails its checksum");
        const std::uint8_t* body = page + 27 + segments;
        if (first) {
            if (!(headerType & 0x02)) throw std::runtime_error("damaged OGG: the first page does not begin a stream");
            // Vorbis identification header: 0x01 "vorbis", version, channels, rate, …
            if (bodySize < 30 || body[0] != 0x01 || std::memcmp(body + 1, "vorbis", 6) != 0)
                throw std::runtime_error("the OGG stream is not Vorbis (only Vorbis sounds are supported)");
            if (Little32(body + 7) != 0) throw std::runtime_error("unsupported Vorbis version");
            format.channels = body[11];
            const std::uint32_t rate = Little32(body + 12);
            // The upper bound also guarantees that the rate fits the int it is stored in.
            if (format.channels == 0 || rate == 0 || rate > 1000000)
                throw std::runtime_error("the Vorbis header has no usable channels or rate");
            format.frequency = static_cast<int>(rate);
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && !ended) {
            // A position of -1 marks a page on which no packet ends, so the last real one is kept.
            // Pages of other streams are checked and stepped over without touching the length.
            if (granule >= 0) lastGranule = granule;
            if (headerType & 0x04) ended = true;
        }
        at += pageSize;
        ++pages;
    }
    if (first) throw std::runtime_error("the OGG file is empty");
    if (lastGranule < 0) throw std::runtime_error("the OGG stream holds no sound");
    // The position counts samples per channel from the start: 441000 at 44100 per second is ten
    // seconds.
    format.samples = lastGranule;
    return format;
}

}  // namespace tx
