/*
 * Plays one music track and a pool of overlapping effects through audio sources added to the
 * player's own object. The forms that take a number resolve it with ClipOf and hand over to the
 * forms that take a clip. A music switch is a chain of callbacks: FadeMusic down, a timer held in
 * silence_, then StartSwitchedTrack, which fades up again. Each new play or switch calls
 * CancelMusicChange first, so that an older chain does not go on driving the source beside it.
 * Awake has to run before any music call has an effect, because it creates the music source.
 */
#include "sound/SoundPlayer.h"

#include <cmath>
#include <utility>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "sound/SoundManager.h"
#include "stats/StatsManager.h"

namespace tx {
namespace {

// A null result is passed on unchecked by the callers here, since the clip forms return early on
// null.
AudioClip* ClipOf(std::int64_t id) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        Log::Warning("SoundPlayer: sound " + std::to_string(id) +
                     " not resolved: the sound manager is not initialised");
        return nullptr;
    }
    return manager->GetClipFromId(id);
}

// Fade times: a negative or non-number duration counts as none.
double Seconds(double duration) { return std::isfinite(duration) && duration > 0 ? duration : 0.0; }

float CurrentMusicVolume() { return StatsManager::GetFloatStatsValue(StatsType::BG_Vol); }

}  // namespace

SoundPlayer::SoundPlayer() { SetReceivesUpdates(false); }

void SoundPlayer::Awake() {
    AudioSource* background = GetGameObject()->AddComponent<AudioSource>();
    background->SetPlayOnAwake(false);
    background->SetLoop(true);
    _background = Ref<AudioSource>(background);
    // The callback looks the player up again on each change, because the subscription is tied to
    // the music source and not to the player.
    Ref<SoundPlayer> self(this);
    StatsManager::GetFloatStatsObserver(StatsType::BG_Vol)
        .Subscribe([self](const float& volume) {
            SoundPlayer* player = self.Get();
            if (!player) return;
            if (AudioSource* music = player->Background()) music->SetVolume(volume);
            // The player's own setting wins over a fade towards an older one.
            if (player->fadingIn_) {
                player->fadingIn_ = false;
                player->fade_.Kill();
            }
        })
        .AddTo(background);
}

// StartSwitchedTrack and CancelMusicChange put an empty Disposable into silence_, so this relies
// on an empty one counting as disposed.
bool SoundPlayer::IsMusicChanging() const { return fade_.IsActive() || !silence_.IsDisposed(); }

// Sets neither the clip nor the volume, so a switch that replaces a running fade goes on from the
// level reached: broken off at 0.4, the next fade-out starts at 0.4.
void SoundPlayer::CancelMusicChange() {
    fadingIn_ = false;
    fade_.Kill();
    fade_ = Tween();
    silence_.Dispose();
    silence_ = Disposable();
}

// The getter supplies the start level from the source, so only the end level is passed. fadeIn
// tells the BG_Vol subscription whether a new setting may end this fade.
void SoundPlayer::FadeMusic(float to, double seconds, bool fadeIn, std::function<void()> done) {
    AudioSource* music = Background();
    if (!music) return;
    Ref<AudioSource> target(music);
    Ref<SoundPlayer> self(this);
    fadingIn_ = fadeIn;
    fade_ = Tweens::To([target] { return target ? target->Volume() : 0.0f; },
                       [target](float volume) {
                           if (AudioSource* source = target.Get()) source->SetVolume(volume);
                       },
                       to, seconds)
                .SetEase(Ease::Linear)
                .SetTarget(music)
                .OnComplete([self, done = std::move(done)] {
                    if (SoundPlayer* player = self.Get()) {
                        // The state is cleared before done runs, so that a fade started from
                        // within done is not overwritten here.
                        player->fadingIn_ = false;
                        player->fade_ = Tween();
                    }
                    if (done) done();
                });
}

void SoundPlayer::PlayBackgroundMusic(std::int64_t id) { PlayBackgroundMusic(ClipOf(id)); }

void SoundPlayer::PlayBackgroundMusic(AudioClip* clip) {
    AudioSource* music = Background();
    if (!clip || !music) return;
    // Comes after the null checks, so a missing clip leaves the current music and any change under
    // way alone.
    CancelMusicChange();
    paused_ = false;
    music->SetClip(clip);
    music->SetVolume(0);
    music->Play();
    FadeMusic(1.0f, kBootFadeSeconds, true);
}

void SoundPlayer::SwitchBackgroundMusic(std::int64_t id, float duration) {
    SwitchBackgroundMusic(ClipOf(id), duration);
}

void SoundPlayer::SwitchBackgroundMusic(AudioClip* sound, float duration) {
    AudioSource* music = Background();
    if (!sound || !music) return;
    CancelMusicChange();
    paused_ = false;
    const double seconds = Seconds(duration);
    Ref<SoundPlayer> self(this);
    Ref<AudioClip> next(sound);
    FadeMusic(0.0f, seconds, false, [self, next, seconds] {
        SoundPlayer* player = self.Get();
        AudioSource* source = player ? player->Background() : nullptr;
        if (!source) return;
        source->Stop();
        source->SetClip(next.Get());  // a clip unloaded meanwhile leaves silence
        // One duration serves all three stages: with 2 seconds the fade-out ends at 2, the new
        // track starts at 4 and reaches its level at 6.
        player->silence_ = Rx::Timer(seconds)
                               .Subscribe([self, seconds](const Unit&) {
                                   if (SoundPlayer* p = self.Get()) p->StartSwitchedTrack(seconds);
                               })
                               .AddTo(player);
    });
}

void SoundPlayer::StartSwitchedTrack(double duration) {
    silence_ = Disposable();
    AudioSource* music = Background();
    if (!music || !music->Clip()) return;
    if (paused_) {
        // Held by PauseBackgroundMusic: the new track waits for ResumeBackgroundMusic.
        music->SetVolume(CurrentMusicVolume());
        return;
    }
    // A change of BG_Vol during the silence may already have raised the volume, so it goes back to
    // 0 before the track starts.
    music->SetVolume(0);
    music->Play();
    FadeMusic(CurrentMusicVolume(), duration, true);
}

// A running fade or silence is not stopped; paused_ is what keeps StartSwitchedTrack from playing
// when the silence ends.
void SoundPlayer::PauseBackgroundMusic() {
    paused_ = true;
    if (AudioSource* music = Background()) music->Pause();
}

void SoundPlayer::ResumeBackgroundMusic() {
    paused_ = false;
    AudioSource* music = Background();
    if (!music || !music->Clip()) return;
    // While a fade or the silence is active nothing is started here: StartSwitchedTrack does that
    // later and finds paused_ false.
    if (music->IsPaused())
        music->UnPause();
    else if (!music->IsPlaying() && silence_.IsDisposed() && !fade_.IsActive())
        music->Play();  // a switched track that waited for this
}

void SoundPlayer::PlayEffectSound(std::int64_t id, bool isLoop) { PlayEffectSound(ClipOf(id), isLoop); }

void SoundPlayer::PlayEffectSound(AudioClip* sound, bool loop) {
    if (!sound) return;
    AudioSource* source = nullptr;
    for (const Ref<AudioSource>& candidate : _sourceList)
        if (AudioSource* s = candidate.Get(); s && !s->IsPlaying()) {
            source = s;
            break;
        }
    if (!source) {
        source = GetGameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        _sourceList.emplace_back(source);
        Ref<AudioSource> target(source);
        // Subscribed once, when the source is made. A reused source keeps this subscription, so
        // its volume follows ES_Vol without another one per sound.
        StatsManager::GetFloatStatsObserver(StatsType::ES_Vol)
            .Subscribe([target](const float& volume) {
                if (AudioSource* s = target.Get()) s->SetVolume(volume);
            })
            .AddTo(source);
    }
    // Set on each play, because a reused source still has the loop flag of its previous sound.
    source->SetLoop(loop);
    source->SetClip(sound);
    source->Play();
}

void SoundPlayer::StopEffectSound(std::int64_t id) { StopEffectSound(ClipOf(id)); }

// Stops every source holding this clip, so an effect started three times over falls silent as a
// whole.
void SoundPlayer::StopEffectSound(AudioClip* sound) {
    if (!sound) return;
    for (const Ref<AudioSource>& candidate : _sourceList)
        if (AudioSource* s = candidate.Get(); s && s->Clip() == sound) s->Stop();
}

void SoundPlayer::StopAllEffectSound() {
    for (const Ref<AudioSource>& candidate : _sourceList)
        if (AudioSource* s = candidate.Get(); s && s->IsPlaying()) s->Stop();
}

}  // namespace tx
