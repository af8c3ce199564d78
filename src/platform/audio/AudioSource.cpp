/*
 * Turns a scene object's settings into at most one voice on the audio device, held by id. The clip
 * comes either from code or from an asset load that finishes later, and a flag remembers which, so
 * a key change drops only a clip that a key brought in. Playing on awake therefore has two entry
 * points: switching the source on when the clip is already there, and the load's completion when
 * it is not. An id that is 0 or has ended does nothing on the device, so the setters pass it on
 * unchecked.
 */
#include "platform/audio/AudioSource.h"

#include <exception>
#include <string>

#include "platform/assets/AssetSystem.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {

namespace {

float Clamp01(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume > 1 ? 1 : volume;
}

}  // namespace

AudioSource::AudioSource() { SetReceivesUpdates(false); }

AudioSource::~AudioSource() = default;

void AudioSource::Reflect(TypeInfo<AudioSource>& t) {
    t.Field("clip", &AudioSource::clipKey_, AssetKind::AudioClip)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
}

std::string AudioSource::Describe() const {
    GameObject* object = GetGameObject();
    return "AudioSource on \"" + (object ? object->Name() : std::string("?")) + "\"";
}

AudioClip* AudioSource::Clip() const { return clip_.Get(); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) return;
    StopVoice();
    clip_ = Ref<AudioClip>(clip);
    // From now on the clip belongs to code: a later SetClipKey leaves it in place.
    clipFromKey_ = false;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* device = AudioDevice::Find()) device->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (AudioDevice* device = AudioDevice::Find()) device->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioClip* clip = clip_.Get();
    if (!clip) {
        Log::Warning(Describe() + ": no clip to play");
        return;
    }
    if (!IsActiveAndEnabled() || IsDestroyPending()) {
        Log::Warning(Describe() + ": cannot play \"" + clip->Name() +
                     "\" while the source or its object is switched off");
        return;
    }
    // The old voice is given up first; otherwise its id would be overwritten and a looping sound
    // could no longer be stopped through this source. If the device refuses the new one, voice_ is
    // 0.
    StopVoice();
    voice_ = AudioDevice::Get().Play(*clip, loop_, volume_);
}

void AudioSource::Pause() {
    if (AudioDevice* device = AudioDevice::Find()) device->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioDevice* device = AudioDevice::Find()) device->Resume(voice_);
}

void AudioSource::Stop() { StopVoice(); }

void AudioSource::StopVoice() {
    if (voice_ == 0) return;
    if (AudioDevice* device = AudioDevice::Find()) device->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = AudioDevice::Find();
    return device && device->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    AudioDevice* device = AudioDevice::Find();
    return device && device->IsPaused(voice_);
}

double AudioSource::Time() const {
    AudioDevice* device = AudioDevice::Find();
    return device ? device->Time(voice_) : 0;
}

void AudioSource::Awake() {
    awoken_ = true;
    volume_ = Clamp01(volume_);  // content may hold any number
    if (!clip_ && !clipKey_.Empty()) LoadClipFromKey();
}

void AudioSource::SetClipKey(AssetKey key) {
    if (key == clipKey_) return;
    if (clipFromKey_) {
        StopVoice();
        clip_.Reset();
        clipFromKey_ = false;
    }
    ReleaseClipLoad();
    clipKey_ = std::move(key);
    // Before Awake only the key is stored, and Awake starts the load. A clip given in code also
    // holds the load back.
    if (awoken_ && !clip_ && !clipKey_.Empty() && !IsDestroyPending()) LoadClipFromKey();
}

void AudioSource::LoadClipFromKey() {
    AssetSystem& assets = AssetSystem::Get();
    if (!assets.IsInitialized()) {
        Log::Error(Describe() + ": clip \"" + clipKey_.key + "\" cannot be loaded before the asset catalogue is read");
        return;
    }
    clipLoad_ = assets.LoadAs<AudioClip>(clipKey_.key);
    // The load may finish after the source is destroyed, so the callbacks hold a Ref and check it
    // instead of capturing this.
    Ref<AudioSource> self(this);
    clipLoad_.CompletedAs<AudioClip>()
        .Subscribe(
            [self](AudioClip* clip) {
                AudioSource* source = self.Get();
                if (!source || source->clip_) return;  // a clip given in code wins
                source->clip_ = Ref<AudioClip>(clip);
                source->clipFromKey_ = true;
                // OnEnable found no clip while the load was running, so a source that is on by now
                // starts here.
                if (source->playOnAwake_ && source->IsActiveAndEnabled()) source->Play();
            },
            [self](std::exception_ptr error) {
                const std::string why = ErrorText(error);
                if (AudioSource* source = self.Get())
                    Log::Error(source->Describe() + ": clip \"" + source->clipKey_.key + "\" not loaded: " + why);
            })
        .AddTo(this);
}

void AudioSource::ReleaseClipLoad() {
    if (!clipLoad_) return;
    // During shutdown the engine or its asset system may already be gone; then only the handle is
    // cleared.
    if (Engine* engine = Engine::TryCurrent())
        if (AssetSystem* assets = engine->FindService<AssetSystem>()) assets->Release(clipLoad_);
    clipLoad_ = AssetHandle();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { StopVoice(); }

void AudioSource::OnDestroy() {
    // The voice goes first, so that it is not playing the clip when the load is released.
    StopVoice();
    ReleaseClipLoad();
}

}  // namespace tx
