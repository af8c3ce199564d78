#pragma once
// The dodge game: the player's glyph is dragged around a bounded field like a touchpad (by the
// pointer's movement, not to the pointer) while words and characters fly at it; touching any of
// them fails the level (LevelFailure::Hit). Surviving until the countdown reaches zero finishes
// the level. Four kinds of threat come in waves of the content:
// - chasers (enemyData1) appear near the player, never closer than enemyPosRange.x nor outside
//   the field, grow in and then follow the player; with destroyAtEnd they shrink away after
//   their end time;
// - lane runners (enemyData2) cross the field along lanes (child i of startPosRoot to child i of
//   endPosRoot), a lane at a time from a shuffled queue; a used lane goes back to the queue once
//   its runner is three units on its way;
// - fan shooters (enemyData3) fire a word's characters from a muzzle, fanned across angleRange
//   towards the aim point (a single character flies straight), each for lifeTime seconds;
// - custom groups (customEnemies) are hand-made obstacles switched on at their start time.
//
// Time: the game's clock and all of its timers are those of a PauseScope on the controller's
// object. Every object of the game lives under it, so a failure pauses the game's own tweens
// and timers and nothing else (the finish panel, music fades and transitions go on); finishing
// pauses it for good. First waves fire when the clock reaches their start time.
//
// Failure and revival: a contact (a DodgeThreat's trigger entered by the player's collider)
// fails the game once: the scope pauses and the level fails for Hit; contacts while failed,
// while invulnerable and after the finish are ignored. While it lives the controller is the
// level's second chance (LevelSecondChance) for Hit: the finish panel's revive ("fuhuo") calls
// Continue, which resumes the game with the player's collider off for one second of blinking.
//
// The hint button (a MiniGameTipButton of the template) opens the hint notice; the game holds
// still while a notice is open.
//
// Content faults (a missing player, template or lane point) are logged with the controller's
// path and play goes on without that part; the content check (DodgeContentCheck) reports them
// before play.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "level/LevelView.h"
#include "localisation/MLSID.h"
#include "minigames/dodge/DodgeRules.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Seat.h"
#include "platform/core/Vector2.h"
#include "platform/input/DragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Object.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Camera;
class Collider2D;
class GameObject;
class PauseScope;
class Rigidbody2D;
class Transform;
class WorldText;

// Chasers.
struct EnemyType1 {
    float startTime = 0, endTime = 0;
    Ref<GameObject> enemy;  // inactive template: a trigger collider and a WorldText label
    std::int32_t initEnemyCount = 0;
    float enemyInterval = 1;
    float enemySpeed = 1;
    std::vector<MLSID> enemyText;  // language-sheet texts, one picked per threat
    bool destroyAtEnd = false;
    static void Reflect(TypeInfo<EnemyType1>& t);
};

// Lane runners.
struct EnemyType2 {
    float startTime = 0, endTime = 0;
    Ref<GameObject> enemy;  // inactive template: a plate (SpriteRenderer) with a WorldText child
    std::int32_t length = 0;
    std::int32_t initEnemyCount = 0;
    Ref<Transform> startPosRoot, endPosRoot;
    float enemyInterval = 1;
    float enemySpeed = 1;
    std::vector<MLSID> enemyText;  // language-sheet texts, one picked per threat
    static void Reflect(TypeInfo<EnemyType2>& t);
};

// A fan shooter.
struct EnemyType3 {
    float startTime = 0;
    std::int32_t fireCount = 0;
    float fireInterval = 1;
    float moveSpeed = 1;
    float lifeTime = 1;
    bool invert = false;
    Ref<GameObject> enemy;  // inactive template: a trigger collider and a WorldText label
    Ref<Transform> startPos, endPos;
    float angleRange = 0;
    float randomAngleRange = 0;
    std::vector<MLSID> enemyText;  // language-sheet texts, one picked per threat
    static void Reflect(TypeInfo<EnemyType3>& t);
};

// A hand-made obstacle group.
struct CustomEnemyType {
    float startTime = 0;
    Ref<GameObject> root;  // inactive; every 2D collider below it is a threat once shown
    static void Reflect(TypeInfo<CustomEnemyType>& t);
};

class DodgeGameController : public TemplateAsset,
                            public LevelSecondChance,
                            public InitializePotentialDragHandler,
                            public DragHandler {
public:
    static constexpr double kMusicFadeSeconds = 1.0;
    static constexpr double kGrowSeconds = 0.3;                       // chasers and fired characters grow in
    static constexpr double kShrinkSeconds = 0.2;                     // chasers shrink away at their end
    static constexpr double kFadeSeconds = 0.2;                       // lane runners fade in and out
    static constexpr double kBlinkSeconds = 0.1;                      // one blink of the revived player
    static constexpr int kBlinkLoops = 10;                            // back and forth: one second in all
    static constexpr const char* kTimerStartId = "Dodge_TimerStart";  // "过关倒计时：<color=red>{0}秒</color>"
    static constexpr const char* kTimerId = "Dodge_Timer";  // "过关倒计时：<color=red>{0:00}秒</color>"

    DodgeGameController();
    ~DodgeGameController() override;

    // Configuration.
    Ref<Rigidbody2D> player;  // with a collider and a WorldText label on the same object
    Ref<Transform> left, right, up, down;
    float timer = 30;
    float playerSpeed = 1;
    float maxPlayerSpeed = 1;
    Vector2 enemyPosRange{3, 5};
    Ref<WorldText> timerText;
    MLSID timerStartFormat{kTimerStartId};
    MLSID timerFormat{kTimerId};
    EnemyType1 enemyData1;
    std::vector<EnemyType2> enemyData2;
    std::vector<EnemyType3> enemyData3;
    std::vector<CustomEnemyType> customEnemies;
    std::string bgmClip;  // audio clip key; none: the level music (10012)
    // The main camera's background while the game lives (the field's ground, drawn by the
    // clear instead of a picture over the whole screen); alpha 0 leaves the camera as it is.
    Color fieldColor{0, 0, 0, 0};
    std::uint32_t randomSeed = 0;  // 0: a new game every time; else the same draws every time

    static void Reflect(TypeInfo<DodgeGameController>& t);

    // The live game, or null.
    static DodgeGameController* Instance();

    // Ends the run as failed (contacts only); ignored while failed, invulnerable or finished.
    void OnFail();
    // Resumes a failed game with one second of invulnerability.
    void Revive();

    // LevelSecondChance: a revival after being hit.
    bool Offers(LevelFailure why) override;
    void Continue(LevelFailure why) override;

    // Drag input of the field.
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    // A contact of `threat` with `other`: fails the game when `other` is the player's.
    void OnThreatContact(Collider2D* other);

    bool Failed() const { return _gameFail; }
    bool Finished() const { return _gameFinish; }
    bool Invulnerable() const { return invulnerable_; }
    double TimerCounter() const;
    Vector2 PlayerPosition() const;
    DodgeField Field() const;
    // The live threats of each kind (chasers also while they grow in).
    int ChaserCount() const;
    int FollowingChaserCount() const { return static_cast<int>(_enemyList.size()); }
    int RunnerCount() const;
    int FiredCount() const { return static_cast<int>(fired_.size()); }
    const std::vector<LaneQueue>& LaneQueues() const { return laneQueues_; }
    PauseScope* Scope() const;

    // Spawns (the waves' timers call these; tests too).
    void CreateEnemy();
    void CreateEnemy2(std::size_t group);
    void CreateEnemy3(std::size_t shooter);
    void ChaserTick(bool firstWave);
    void LaneTick(std::size_t group, bool firstWave);
    void ShowCustomGroup(std::size_t group);
    void Reseed(std::uint32_t seed) { random_.seed(seed); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Fired {
        Ref<Transform> transform;
        Vector2 velocity;
        float age = 0;
        float lifeTime = 0;
    };
    struct Chaser {
        Ref<Transform> transform;
        float speed = 0;
    };
    struct Volley {
        std::size_t shooter = 0;
        Vector2 muzzle;
        std::int32_t count = 0;
        std::uint64_t timer = 0;
    };

    void StartWaves();
    void FireVolley(std::size_t volley);
    void CountdownTick();
    void ShowTimer(const MLSID& format, int seconds);
    void Finish();
    void DestroyChasersAtEnd();
    void WatchColliders(GameObject* object);
    GameObject* Copy(const Ref<GameObject>& original, const char* what);
    void Grow(Transform* t, std::function<void()> then = {});
    Collider2D* PlayerCollider() const;
    WorldText* PlayerLabel() const;
    std::string Where() const;

    std::vector<Chaser> _enemyList;        // following the player
    std::vector<Ref<Transform>> chasers_;  // every chaser alive, growing in or following
    std::vector<Fired> fired_;
    std::vector<Volley> volleys_;
    std::vector<LaneQueue> laneQueues_;
    std::vector<Ref<Transform>> runners_;
    bool _gameFail = false;
    bool _gameFinish = false;
    bool invulnerable_ = false;
    bool noticePause_ = false;  // paused while a notice (the hint) is open
    Vector2 dragStartMin, dragStartMax, dragStartPos, dragCurrentPos;
    std::uint64_t _cd = 0;  // the countdown timer of the scope
    std::mt19937 random_;
    RemoteAudioClip music_;
    CompositeDisposable subscriptions_;
    Ref<Camera> camera_;  // whose background the game took
    Color cameraColor_;   // and gives back
    Seating secondChance_;
};

// On every threat's collider object: tells the game when the player's collider enters it.
class DodgeThreat : public Component, public TriggerListener2D {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tx
