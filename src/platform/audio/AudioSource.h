#pragma once
// A sound player on a scene object: one clip at a time on one voice of the AudioDevice.
//
//   auto* source = object->AddComponent<AudioSource>();
//   source->SetClip(clip);
//   source->SetLoop(true);
//   source->Play();
//
// Play starts the clip from its beginning (also when it was playing or paused); Pause holds
// the position, UnPause goes on from it, Stop ends playback and resets the position. Volume is
// 0..1 (clamped) and applies at once to a playing sound. Changing the clip stops playback.
// Only a source that is enabled on an active object plays: Play is refused (logged) otherwise,
// and switching the source or its object off stops it, as does destroying it. With
// playOnAwake set, the source plays each time it is switched on.
//
// In content the clip is an asset key ("clip"); when it is set and no clip has been given in
// code, the source loads it through the asset system once it is created, releases it when
// destroyed, and plays on awake once the clip has arrived (if it is on by then). A key that
// cannot be loaded is logged with the source's object and the key.
#include <cstdint>

#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* Clip() const;
    void SetClip(AudioClip* clip);
    const AssetKey& ClipKey() const { return clipKey_; }
    // Loads the clip by asset key (once the source is created; a clip given with SetClip wins).
    // An empty key releases the load.
    void SetClipKey(AssetKey key);

    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused; false once a clip that does not loop has ended.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip (0 when stopped).
    double Time() const;

    static void Reflect(TypeInfo<AudioSource>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadClipFromKey();
    void ReleaseClipLoad();
    void StopVoice();
    std::string Describe() const;

    Ref<AudioClip> clip_;
    AssetKey clipKey_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    bool awoken_ = false;
    bool clipFromKey_ = false;  // clip_ came from clipKey_
    AudioDevice::VoiceId voice_ = 0;
    AssetHandle clipLoad_;
};

}  // namespace tx
