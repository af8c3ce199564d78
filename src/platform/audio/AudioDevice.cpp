/*
 * Keeps a clock per voice in software and, when a sound card opened, mirrors each start, pause,
 * volume change and stop onto the SDL_mixer channel with the same index. Play picks a slot, starts
 * the mixer and only then stores the voice; from there Advance, hooked into the frame's Input
 * phase, decides when the voice ends or wraps. The slot index links both sides, so a voice has to
 * keep its slot for as long as it lives. With no mixer, the same paths run on the clocks alone.
 * Callers hold ids rather than pointers, and an id whose voice has ended matches nothing.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/assets/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {

namespace {

AudioDeviceSettings g_defaultSettings;
bool g_resetRegistered = false;

float ClampVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume > 1 ? 1 : volume;
}

// A voice's clock is a sum of frame times; allow for its rounding.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

struct AudioDevice::Voice {
    VoiceId id = 0;
    Ref<AudioClip> clip;
    // Copied so that FreeChannel can still name the sound in its log line after the clip itself
    // has been destroyed.
    std::string clipName;
    double length = 0;
    bool loop = false;
    float volume = 1;
    bool paused = false;
    double time = 0;
    // Grows with each start; the smallest value among the slots marks the oldest voice.
    std::uint64_t serial = 0;
};

// SDL_mixer: one decoded chunk per clip, freed when the clip goes or the mixer closes.
class AudioDevice::Mixer {
public:
    static std::unique_ptr<Mixer> TryOpen(int channels, std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            // A failure here undoes the steps already taken, in reverse, so that falling back to
            // the silent device leaves no SDL audio open.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(channels);
        return std::unique_ptr<Mixer>(new Mixer());
    }

    // Playback halts before the chunks are freed, as the mixer reads them from its own thread. The
    // destroy callbacks are taken back too: they capture this mixer, and a clip that outlives it
    // would otherwise call Forget on a dead object.
    ~Mixer() {
        Mix_HaltChannel(-1);
        for (auto& [id, entry] : chunks_) {
            if (AudioClip* clip = entry.clip.Get()) clip->RemoveDestroyCallback(entry.callback);
            Mix_FreeChunk(entry.chunk);
        }
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Start(int channel, AudioClip& clip, bool loop, float volume) {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return false;
        // Scales 0..1 to SDL_mixer's integer range: with MIX_MAX_VOLUME at 128, 0.5 gives 64. A
        // channel keeps its volume between sounds, so it is set before each start.
        Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Error("audio: cannot play \"" + clip.Name() + "\": " + Mix_GetError());
            return false;
        }
        return true;
    }
    void Halt(int channel) { Mix_HaltChannel(channel); }
    void Pause(int channel) { Mix_Pause(channel); }
    void Resume(int channel) { Mix_Resume(channel); }
    bool Playing(int channel) const { return Mix_Playing(channel) != 0; }
    void SetVolume(int channel, float volume) {
        Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }

private:
    struct Entry {
        Mix_Chunk* chunk = nullptr;
        Ref<AudioClip> clip;
        Object::DestroyCallbackId callback = 0;
    };

    Mixer() = default;

    Mix_Chunk* ChunkOf(AudioClip& clip) {
        auto it = chunks_.find(clip.GetInstanceID());
        // The pointer is compared as well as the id, so a cached chunk is reused only for the very
        // clip object it was decoded from.
        if (it != chunks_.end() && it->second.clip.Get() == &clip) return it->second.chunk;
        const auto& bytes = clip.EncodedData();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_mixer close the stream, also when decoding fails. The stream only points
        // at the clip's bytes, while the chunk holds its own decoded samples.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("audio: cannot decode \"" + clip.Name() + "\" for playback: " + Mix_GetError());
            return nullptr;
        }
        int id = clip.GetInstanceID();
        Entry entry{chunk, Ref<AudioClip>(&clip), 0};
        // Captures the id, not the clip, because the clip is on its way out when this runs.
        entry.callback = clip.AddDestroyCallback([this, id] { Forget(id); });
        chunks_[id] = entry;
        return chunk;
    }

    // The clip is going: no channel may keep reading its samples.
    void Forget(int id) {
        auto it = chunks_.find(id);
        if (it == chunks_.end()) return;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_GetChunk(channel) == it->second.chunk) Mix_HaltChannel(channel);
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }

    std::unordered_map<int, Entry> chunks_;
};

AudioDevice::AudioDevice(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Input, [this] { Advance(engine_.UnscaledDeltaTime()); });
}

AudioDevice::~AudioDevice() {
    channels_.clear();
    mixer_.reset();
}

AudioDevice& AudioDevice::Get() { return Engine::Current().Service<AudioDevice>(); }

AudioDevice* AudioDevice::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<AudioDevice>() : nullptr;
}

void AudioDevice::SetDefaultSettings(AudioDeviceSettings settings) {
    g_defaultSettings = settings;
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        Engine::AddStaticReset([] { g_defaultSettings = AudioDeviceSettings{}; });
    }
}

void AudioDevice::Open(AudioDeviceSettings settings) {
    channels_.clear();
    // The old mixer has to go before a new one opens: its destructor halts every channel and
    // closes SDL audio, which would otherwise hit the new output.
    mixer_.reset();
    int count = std::max(1, settings.channels);
    channels_.resize(static_cast<std::size_t>(count));
    // Set before the output is chosen: falling back to silence still counts as open, so
    // OpenIfNeeded does not try the sound card again on each Play.
    open_ = true;
    if (settings.output == AudioOutput::Silent) {
        Log::Info("audio: silent output, " + std::to_string(count) + " channels");
        return;
    }
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk")) {
        Log::Info(std::string("audio: SDL_AUDIODRIVER=") + driver + "; using the silent output");
        return;
    }
    std::string why;
    mixer_ = Mixer::TryOpen(count, why);
    if (mixer_)
        Log::Info("audio: playing through " +
                  std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "SDL") + ", " +
                  std::to_string(count) + " channels");
    else
        Log::Info("audio: no audio device (" + why + "); using the silent output");
}

void AudioDevice::OpenIfNeeded() {
    if (!open_) Open(g_defaultSettings);
}

int AudioDevice::VoiceCount() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const auto& v) { return v != nullptr; }));
}

int AudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i]) return static_cast<int>(i);
    // Every channel is taken: make room by stopping the oldest voice that does not loop.
    int oldest = -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Voice& v = *channels_[i];
        if (v.loop) continue;
        // With serials 7, 3 and 5, where the voice with 3 loops, the one with 5 is taken.
        if (oldest < 0 || v.serial < channels_[static_cast<std::size_t>(oldest)]->serial) oldest = static_cast<int>(i);
    }
    if (oldest < 0) return -1;
    Log::Warning("audio: all " + std::to_string(channels_.size()) + " channels are in use; stopped \"" +
                 channels_[static_cast<std::size_t>(oldest)]->clipName + "\", the oldest sound that does not loop");
    Release(oldest);
    return oldest;
}

void AudioDevice::Release(int channel) {
    auto& slot = channels_[static_cast<std::size_t>(channel)];
    if (!slot) return;
    if (mixer_) mixer_->Halt(channel);
    slot.reset();
}

AudioDevice::VoiceId AudioDevice::Play(AudioClip& clip, bool loop, float volume) {
    OpenIfNeeded();
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("audio: all " + std::to_string(channels_.size()) + " channels hold looping sounds; \"" +
                     clip.Name() + "\" is not played");
        return 0;
    }
    auto voice = std::make_unique<Voice>();
    voice->id = nextVoice_++;
    voice->clip = Ref<AudioClip>(&clip);
    voice->clipName = clip.Name();
    voice->length = clip.Length();
    voice->loop = loop;
    voice->volume = ClampVolume(volume);
    voice->serial = ++startSerial_;
    // If the mixer refuses, the voice is dropped without being stored: the slot stays free and the
    // caller gets 0. A voice that FreeChannel stopped to make room stays stopped.
    if (mixer_ && !mixer_->Start(channel, clip, loop, voice->volume)) return 0;
    VoiceId id = voice->id;
    channels_[static_cast<std::size_t>(channel)] = std::move(voice);
    return id;
}

AudioDevice::Voice* AudioDevice::FindVoice(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (auto& v : channels_)
        if (v && v->id == voice) return v.get();
    return nullptr;
}

const AudioDevice::Voice* AudioDevice::FindVoice(VoiceId voice) const {
    return const_cast<AudioDevice*>(this)->FindVoice(voice);
}

void AudioDevice::Stop(VoiceId voice) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i] && channels_[i]->id == voice && voice != 0) Release(static_cast<int>(i));
}

void AudioDevice::Pause(VoiceId voice) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Voice* v = channels_[i].get();
        if (!v || v->id != voice || v->paused) continue;
        v->paused = true;
        if (mixer_) mixer_->Pause(static_cast<int>(i));
    }
}

void AudioDevice::Resume(VoiceId voice) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Voice* v = channels_[i].get();
        if (!v || v->id != voice || !v->paused) continue;
        v->paused = false;
        if (mixer_) mixer_->Resume(static_cast<int>(i));
    }
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Voice* v = channels_[i].get();
        if (!v || v->id != voice) continue;
        v->volume = ClampVolume(volume);
        if (mixer_) mixer_->SetVolume(static_cast<int>(i), v->volume);
    }
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    // Only the flag changes; the mixer is not told. Switched off, Advance halts the channel when
    // the clip's length is reached; switched on, Advance starts the clip again once the mixer has
    // run out.
    if (Voice* v = FindVoice(voice)) v->loop = loop;
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    // A voice whose clip was destroyed counts as ended at once, though its slot is only freed by
    // the next Advance.
    return v && !v->paused && v->clip;
}

bool AudioDevice::IsPaused(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && v->paused && v->clip;
}

double AudioDevice::Time(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && v->clip ? v->time : 0;
}

void AudioDevice::Advance(double dt) {
    // A bad frame time holds the clocks instead of spoiling them: adding one NaN would leave a
    // voice's time NaN for good. The sweep for destroyed clips still runs.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Voice* v = channels_[i].get();
        if (!v) continue;
        AudioClip* clip = v->clip.Get();
        if (!clip) {  // the clip was destroyed while it played
            Release(static_cast<int>(i));
            continue;
        }
        if (v->paused) continue;
        v->time += dt;
        // For a clip of 2 s at 1.99 s, a frame of 0.02 s gives 2.01 s: a voice that does not loop
        // ends below, a looping one goes on at 0.01 s.
        if (v->time + kTimeEpsilon < v->length) continue;
        // A length of 0 ends even a looping voice, since fmod by 0 gives NaN.
        if (!v->loop || v->length <= 0) {
            Release(static_cast<int>(i));
            continue;
        }
        v->time = std::fmod(v->time, v->length);
        // The tolerance lets a time just short of the end through: 1.9999999999 s of 2 s passes
        // the test above, and fmod returns it unchanged. It is set to 0 so that Time reports the
        // start of the new round, not the end of the old.
        if (v->time + kTimeEpsilon >= v->length) v->time = 0;
        // The loop flag was switched on after the mixer was told to play the clip once.
        if (mixer_ && !mixer_->Playing(static_cast<int>(i)) &&
            !mixer_->Start(static_cast<int>(i), *clip, true, v->volume))
            Release(static_cast<int>(i));
    }
}

}  // namespace tx
