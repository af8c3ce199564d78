#pragma once
// The keep-alive player of the game's sounds (on the "SoundPlayer" object SoundManager makes):
// one looping music source with fades, and a pool of effect sources.
//
// Music: PlayBackgroundMusic starts a track at once, fading in from 0 to full volume over one
// second (full volume, not BG_Vol: the next change of BG_Vol or the next switch applies it).
// SwitchBackgroundMusic(clip, d) fades the music out over d seconds, takes the new clip, waits
// d seconds in silence, starts it and fades in to the current BG_Vol over d seconds: 3·d from
// the start of the fade-out to full volume; a switch to the track already playing does the
// same and starts it again. Fades are linear. A later play or switch replaces a switch still
// under way. The music source's volume follows the float statistic BG_Vol for its lifetime;
// a change of BG_Vol during a fade-in ends the fade at the new volume (a fade-out goes on).
// PauseBackgroundMusic holds the music; a switch under way at that moment takes its new clip
// but waits for ResumeBackgroundMusic (a later play or switch starts as usual).
//
// Effects: PlayEffectSound takes the first source of the pool that is not playing, or adds a
// new one to the player's object when all are busy. Sources are never removed, so the pool
// grows to the largest number of effects heard at once. Every effect source's volume follows
// the float statistic ES_Vol for its lifetime, playing or not.
//
// A null clip does nothing; the number forms resolve through SoundManager::GetClipFromId
// (unknown numbers are logged there). Fades run on the tweens, the silence on a game-time
// timer; both end with the player.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tx {

class AudioClip;
class AudioSource;

class SoundPlayer : public Component {
public:
    static constexpr double kBootFadeSeconds = 1.0;

    SoundPlayer();

    void PlayBackgroundMusic(std::int64_t id);
    void PlayBackgroundMusic(AudioClip* clip);
    void SwitchBackgroundMusic(std::int64_t id, float duration);
    void SwitchBackgroundMusic(AudioClip* sound, float duration);
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();

    void PlayEffectSound(std::int64_t id, bool isLoop);
    void PlayEffectSound(AudioClip* sound, bool loop);
    void StopEffectSound(std::int64_t id);
    void StopEffectSound(AudioClip* sound);
    void StopAllEffectSound();

    // The music source (always there once the player is created) and the effect pool.
    AudioSource* Background() const { return _background.Get(); }
    const std::vector<Ref<AudioSource>>& Sources() const { return _sourceList; }
    // Whether a fade or the silence of a switch is under way.
    bool IsMusicChanging() const;

protected:
    void Awake() override;

private:
    void CancelMusicChange();
    void FadeMusic(float to, double seconds, bool fadeIn, std::function<void()> done = {});
    void StartSwitchedTrack(double duration);

    Ref<AudioSource> _background;
    std::vector<Ref<AudioSource>> _sourceList;
    Tween fade_;
    bool fadingIn_ = false;
    bool paused_ = false;
    Disposable silence_;
};

}  // namespace tx
