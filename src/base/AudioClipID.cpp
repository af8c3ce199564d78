/*
 * Hands the sound number to the seated GameSounds player; with the seat empty it logs a warning
 * and plays nothing.
 */
#include "base/AudioClipID.h"

#include <string>

#include "base/GameSounds.h"
#include "platform/core/Log.h"

namespace tx {

void AudioClipID::PlayAsEffectSound(bool loop) const {
    if (!Seat<GameSounds>::Taken()) {
        Log::Warning("AudioClipID: sound " + std::to_string(id) + " not played: the sound manager is not initialised");
        return;
    }
    GameSounds::Get().PlayEffectSound(id, loop);
}

}  // namespace tx
