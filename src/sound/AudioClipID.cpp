/*
 * Forwards a stored sound number to the current SoundManager, or logs a warning and plays nothing
 * when there is no manager.
 */
#include "sound/AudioClipID.h"

#include <string>

#include "platform/core/Log.h"
#include "sound/SoundManager.h"

namespace tx {

void AudioClipID::PlayAsEffectSound(bool loop) const {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        Log::Warning("AudioClipID: sound " + std::to_string(id) + " not played: the sound manager is not initialised");
        return;
    }
    manager->PlayEffectSound(id, loop);
}

}  // namespace tx
