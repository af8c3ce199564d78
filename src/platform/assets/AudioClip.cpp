/*
 * Refuses a zero or negative frequency when a clip is made, which lets Length divide without a
 * check.
 */
#include "platform/assets/AudioClip.h"

#include <stdexcept>

namespace tx {

AudioClip::AudioClip(std::string name, Format format, std::vector<std::uint8_t> encoded)
    : Object(std::move(name)), format_(format), encoded_(std::move(encoded)) {
    if (format.channels <= 0 || format.frequency <= 0 || format.samples < 0)
        throw std::invalid_argument("AudioClip \"" + Name() + "\": bad format");
}

// The cast keeps the fraction: 22050 samples at 44100 give 0.5.
double AudioClip::Length() const { return static_cast<double>(format_.samples) / format_.frequency; }

}  // namespace tx
