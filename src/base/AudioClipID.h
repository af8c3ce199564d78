#pragma once
// A sound as records and node actions store it: its number in the sound lists.
// In content: {"id": 10013}.
#include <cstdint>

#include "platform/content/TypeInfo.h"

namespace tx {

struct AudioClipID {
    std::int64_t id = 0;

    // Plays the sound as an effect (GameSounds; logged when no sound manager plays it yet).
    void PlayAsEffectSound(bool loop) const;

    bool operator==(const AudioClipID&) const = default;
    static void Reflect(TypeInfo<AudioClipID>& t) { t.Field("id", &AudioClipID::id); }
};

}  // namespace tx
