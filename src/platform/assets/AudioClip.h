#pragma once
// A sound loaded from a WAV or OGG (Vorbis) asset. It keeps the file's bytes for the audio
// player and what was read from them: length, channels, sample frequency.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace tx {

enum class AudioEncoding { Wav, OggVorbis };

class AudioClip : public Object {
public:
    struct Format {
        AudioEncoding encoding = AudioEncoding::Wav;
        int channels = 0;
        int frequency = 0;         // samples per second
        std::int64_t samples = 0;  // per channel
    };

    AudioClip(std::string name, Format format, std::vector<std::uint8_t> encoded);

    double Length() const;  // seconds
    int Channels() const { return format_.channels; }
    int Frequency() const { return format_.frequency; }
    std::int64_t Samples() const { return format_.samples; }
    AudioEncoding Encoding() const { return format_.encoding; }
    // The file as it was packed (what the audio back-end decodes for playback).
    const std::vector<std::uint8_t>& EncodedData() const { return encoded_; }

private:
    Format format_;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace tx
