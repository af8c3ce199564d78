#pragma once
// One entry of a sound list: an identifier and the asset key of its clip.
#include <cstdint>
#include <string>

#include "platform/content/AssetKey.h"

namespace tx {

struct SoundData {
    AssetKey clip;        // an audio clip ("Assets/Sounds/Click.wav")
    std::int64_t id = 0;  // the number the game and its content name the sound by
};

// A sound shipped with the program in the boot content (not downloaded): its file below the
// boot folder ("Sounds/Click.wav").
struct BuiltInSoundData {
    std::string file;
    std::int64_t id = 0;
};

}  // namespace tx
