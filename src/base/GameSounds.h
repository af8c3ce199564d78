#pragma once
// The game's music, effect sounds and the failure vibration as every screen reaches them. The
// sound manager plays this role once it is initialised; without it nothing sounds.
#include <cstdint>

#include "platform/core/Seat.h"

namespace tx {

class AudioClip;

class GameSounds {
public:
    virtual ~GameSounds() = default;
    // The music of `soundId` fades in over `fadeSeconds` (a scene change).
    virtual void SwitchMusic(std::int64_t /*soundId*/, double /*fadeSeconds*/) {}
    // The music becomes `clip` (a screen's own music, loaded by that screen), faded over
    // `fadeSeconds` as SwitchMusic does; null plays nothing.
    virtual void SwitchMusicClip(AudioClip* /*clip*/, double /*fadeSeconds*/) {}
    // The effect sound of `soundId` from the sound lists.
    virtual void PlayEffectSound(std::int64_t /*soundId*/, bool /*loop*/ = false) {}
    // A loaded clip as an effect sound (a level point's own sound); null plays nothing.
    virtual void PlayClip(AudioClip* /*clip*/) {}
    // Stops `clip` where it plays as an effect sound.
    virtual void StopClip(AudioClip* /*clip*/) {}
    // Holds the music where it is (a screen that plays recordings of its own) and lets it go on.
    virtual void PauseMusic() {}
    virtual void ResumeMusic() {}
    // The failure vibration (nothing while the player has switched vibration off).
    virtual void FailureVibration() {}

    static GameSounds& Get() { return Seat<GameSounds>::Get(); }
};

}  // namespace tx
