#pragma once
// Registers the audio components with the content registry (AudioSource).
namespace tx {

void RegisterAudioTypes();

}  // namespace tx
