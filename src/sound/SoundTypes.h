#pragma once
// Registers the sound types with the content registry (SoundManager, SoundManager_Remote,
// SoundData, AudioClipID).
namespace tx {

void RegisterSoundTypes();

}  // namespace tx
