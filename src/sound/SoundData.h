#pragma once
// One entry of a sound list: an identifier and the asset key of its clip.
#include <cstdint>

#include "platform/content/AssetKey.h"

namespace tx {

struct SoundData {
    AssetKey clip;        // an audio clip ("Assets/Sounds/Click.wav")
    std::int64_t id = 0;  // the number the game and its content name the sound by
};

}  // namespace tx
