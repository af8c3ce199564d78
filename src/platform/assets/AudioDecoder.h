#pragma once
// Reads what a sound file holds (length, channels, frequency) without an audio device, on any
// thread. WAV goes through SDL's WAV loader (which checks the whole file); OGG Vorbis is read
// page by page with every page's checksum verified, its identification header giving the
// channels and frequency and the last page's position the length.
#include <cstdint>
#include <span>

#include "platform/assets/AudioClip.h"

namespace tx {

class AudioDecoder {
public:
    // Throws std::runtime_error with the reason for anything but a sound of a supported kind.
    static AudioClip::Format Inspect(std::span<const std::uint8_t> bytes);
    static AudioClip::Format InspectWav(std::span<const std::uint8_t> bytes);
    static AudioClip::Format InspectOggVorbis(std::span<const std::uint8_t> bytes);
};

}  // namespace tx
