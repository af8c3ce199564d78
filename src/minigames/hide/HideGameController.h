#pragma once
// The hide game: in each phase the players' characters must be hidden before the countdown
// runs out, every one wholly inside one hiding place and none overlapping another unless one
// is stacked on the other. Then the seeker comes and looks: all hidden, it leaves and the next
// phase begins with the characters back at their places (after the last phase the level is
// finished); someone seen, the characters are caught and the level fails (LevelFail(Caught));
// the game offers no revival.
//
// The root component of the game's template (a TemplateAsset on the world root; the template
// holds its own interface canvas). When created it starts the level's play (SpGameStart),
// binds the back button, the tip button (a rewarded advert, "tishi"; the reward opens the tip
// panel with the phase's tip and holds the countdown) and the tip's close button (the
// countdown goes on), and switches to the level music. On its first frame the first phase
// begins and the blinking decoration starts.
//
// The countdown shows the phase's seconds and counts down once a second; the seeker comes at
// the tick that shows 0, so a phase of N seconds shows N, N−1, …, 0 and lasts N seconds. It is
// the game's own count (game time, advanced in the game's updates): holding it for the tip
// stops nothing else in the engine.
//
// Content faults (no phase, a hiding place that is no polygon or box, a character without
// poses) are logged naming the object; HideGameContentCheck reports them with file and place.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "minigames/hide/HideGamePhase.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Task.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class HideGameCharacterController;
class SpriteRenderer;
class Text;

class HideGameController : public TemplateAsset {
public:
    static constexpr const char* kCounterTitle = "距离被发现还有：";
    static constexpr const char* kCounterFormat = "距离被发现还有：<color=red>{0}s</color>";
    static constexpr const char* kAdvertPlacement = "tishi";
    static constexpr double kMusicFadeSeconds = 1.0;
    static constexpr double kSeekerComesSeconds = 1.5;
    static constexpr double kSeekerLooksSeconds = 1.0;
    static constexpr double kSeekerLeavesSeconds = 1.0;
    static constexpr double kCaughtLookSeconds = 0.2;
    static constexpr double kCaughtPanelSeconds = 1.0;

    enum class Stage { Waiting, Hiding, Seeking, Caught, Finished };

    HideGameController();
    ~HideGameController() override;

    // Configuration (content fields).
    Ref<Text> counterText;
    Ref<Button> backButton;
    Ref<Button> tipButton;
    Ref<Button> tipCloseButton;
    Ref<GameObject> tipPanel;
    Ref<Text> tipText;  // shows the phase's tip; optional
    std::vector<Ref<HideGameCharacterController>> characters;
    std::vector<GamePhase> gamePhases;
    Ref<GameObject> blinkItem;
    Ref<SpriteRenderer> animItem;  // the seeker
    Ref<Transform> animItemHidePos;
    Ref<Transform> animItemShowPos;
    std::string failAnimSprite;      // sprite key: the seeker's look when it finds someone
    std::vector<std::string> clips;  // audio clip keys: [0] the seeker comes, [1] someone is found

    static void Reflect(TypeInfo<HideGameController>& t);

    void SetPhase();
    void StartBlink();

    // What the game is at.
    Stage CurrentStage() const { return stage_; }
    std::size_t CurrentPhaseIndex() const { return _currentPhaseIndex; }
    const GamePhase* CurrentPhase() const;
    std::int32_t TimerValue() const { return timer_; }
    bool GamePause() const { return gamePause; }
    // The live characters of the game, in the order of `characters`.
    std::vector<HideGameCharacterController*> Characters() const;
    // Everyone is hidden: no overlap and every character inside a hiding place of the phase.
    bool Judge() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTimer();
    void OnTipReward();
    void CloseTip();
    void PlayClip(std::size_t index);
    static Task<void> Seek(Ref<HideGameController> self);
    static Task<void> Blink(Ref<HideGameController> self);

    std::size_t _currentPhaseIndex = 0;
    bool gamePause = false;
    Stage stage_ = Stage::Waiting;
    std::int32_t timer_ = 0;
    double tickTime_ = 0;  // game time into the current second of the countdown
    std::mt19937 random_;
    std::vector<RemoteAudioClip> clipLoads_;
    std::vector<AudioClip*> loadedClips_;
    CompositeDisposable cd_;
};

}  // namespace tx
