#pragma once
// The audio output of one engine (an engine service) and its pool of voices.
//
// The device is either the sound card, through SDL_mixer, or a silent device. Both keep the
// same clock for every voice: a voice's time advances by the REAL (unscaled) time of each frame,
// in the Input phase at the start of the frame, so playback is neither slowed nor paused by the
// game's time scale (as with a sound card). A voice started during frame N first advances at the
// start of frame N+1; a non-looping voice ends in the frame its clip's length has elapsed. With
// the sound card the mixer channel is halted at that moment, so what is heard and what the game
// sees agree; a looping voice wraps its time.
//
// Opening: `Open(settings)` picks the output. AudioOutput::Auto tries the sound card and falls
// back to the silent device (logged) when SDL has no audio device, or when SDL_AUDIODRIVER is
// "dummy" or "disk". AudioOutput::Silent never touches SDL: tests choose it. If nothing opens
// the device before the first voice starts, it opens with the process default
// (SetDefaultSettings; Auto unless changed).
//
// Voices: a fixed number of channels. When every channel is taken, the oldest voice that does
// not loop is stopped to make room (logged); when every taken channel loops, the new voice is
// refused (logged) rather than cutting a looping track.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace tx {

class AudioClip;
class Engine;

enum class AudioOutput { Auto, Silent };

struct AudioDeviceSettings {
    AudioOutput output = AudioOutput::Auto;
    int channels = 32;  // voices at once (at least 1)
};

class AudioDevice {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice

    explicit AudioDevice(Engine& engine);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The current engine's device.
    static AudioDevice& Get();
    // The device of the current engine if it exists (null during and after shutdown).
    static AudioDevice* Find();

    // Used when the device opens on first use. Process-wide; reset when an engine shuts down.
    static void SetDefaultSettings(AudioDeviceSettings settings);

    // Opens (or reopens) the output. Reopening stops every voice.
    void Open(AudioDeviceSettings settings);
    bool IsOpen() const { return open_; }
    // True for the silent device (also after an Auto open fell back to it).
    bool IsSilent() const { return !mixer_; }
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    // Voices holding a channel (playing or paused).
    int VoiceCount() const;

    // Starts `clip` from its beginning; 0 when refused (logged).
    VoiceId Play(AudioClip& clip, bool loop, float volume);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);  // 0..1
    void SetLoop(VoiceId voice, bool loop);

    bool IsPlaying(VoiceId voice) const;  // started, not paused, not ended
    bool IsPaused(VoiceId voice) const;
    bool IsActive(VoiceId voice) const { return IsPlaying(voice) || IsPaused(voice); }
    double Time(VoiceId voice) const;  // seconds into the clip; 0 when not active

private:
    struct Voice;
    class Mixer;

    void OpenIfNeeded();
    void Advance(double dt);
    Voice* FindVoice(VoiceId voice);
    const Voice* FindVoice(VoiceId voice) const;
    void Release(int channel);
    int FreeChannel();

    Engine& engine_;
    bool open_ = false;
    std::unique_ptr<Mixer> mixer_;                  // null: the silent device
    std::vector<std::unique_ptr<Voice>> channels_;  // one slot per channel; null when free
    VoiceId nextVoice_ = 1;
    std::uint64_t startSerial_ = 0;
};

}  // namespace tx
