/*
 * Vibrates and then plays the wrong-tap sound; the vibration's result is ignored, so muting
 * vibration does not silence the sound, which needs a SoundManager.
 */
#include "sound/FailureFeedback.h"

#include "platform/device/Haptics.h"
#include "base/SoundIds.h"
#include "sound/SoundManager.h"
#include "stats/StatsManager.h"

namespace tx {

bool FailureFeedback::Vibrate() {
    if (StatsManager::GetBoolStatsValue(StatsType::VibrationMute)) return false;
    return Haptics::Failure();
}

void FailureFeedback::WrongTap() {
    Vibrate();
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayEffectSound(SoundIds::WrongTap, false);
}

}  // namespace tx
