/*
 * Drives one round of the dodge game on a PauseScope clock. Awake claims the instance and
 * second-chance seats and switches the templates off; Start then schedules the waves and the
 * countdown, so the scope has to exist by then. Timer ticks copy templates into threats, tweens or
 * Update move them, and a DodgeThreat on each collider object reports contacts back to
 * OnThreatContact. The flags _gameFail, _gameFinish, invulnerable_ and noticePause_ gate spawning,
 * movement, dragging and hits. Containers hold weak references that Update prunes, and delayed
 * callbacks look the controller up again before touching it.
 */
#include "minigames/dodge/DodgeGameController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/GameSounds.h"
#include "base/Transition.h"
#include "base/SoundIds.h"
#include "level/LevelManager.h"
#include "messages/Notices.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf8.h"
#include "platform/tween/PauseScope.h"
#include "platform/tween/Tweens.h"

namespace tx {

namespace {

// The far end of the revived player's blink, and the colour the tween reads if its label is gone.
const Color kBlinkColor(1, 1, 1, 1);
constexpr float kRunnerPadding = 0.3f;  // the plate around a runner's word, in world units

// One text drawn with equal chance. The distribution includes both of its ends, hence size() - 1;
// the early return keeps an empty list from wrapping that to a huge index, and it uses up no
// random draw.
std::string Pick(const std::vector<MLSID>& texts, std::mt19937& random) {
    if (texts.empty()) return "";
    return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)].ToLocalizeString();
}

// The world point under a screen point of the main camera (the point itself without one).
Vector2 WorldAt(Vector2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return screen;
    const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// Sets the opacity of labels and sprites alike and keeps their red, green and blue. A sprite
// renderer that shares its object with a WorldText is passed over, as the label's own colour
// already covers that object.
void SetAlpha(GameObject* object, float alpha) {
    if (!object) return;
    for (WorldText* text : object->GetComponentsInChildren<WorldText>(true)) {
        Color c = text->GetColor();
        c.a = alpha;
        text->SetColor(c);
    }
    for (SpriteRenderer* sr : object->GetComponentsInChildren<SpriteRenderer>(true))
        if (!sr->GetGameObject()->GetComponent<WorldText>()) {
            Color c = sr->GetColor();
            c.a = alpha;
            sr->SetColor(c);
        }
}

// Fades every picture of `object` to `to` (a tween of the object's transform).
Tween Fade(Transform* t, float from, float to, double seconds) {
    // The tween may outlive both this call and the object: the reference is checked at each step,
    // and the current alpha sits in a shared value because getter and setter both need it after
    // the function has returned.
    Ref<Transform> ref(t);
    auto alpha = std::make_shared<float>(from);
    return Tweens::To([alpha] { return *alpha; },
                      [ref, alpha](float a) {
                          *alpha = a;
                          if (Transform* tr = ref.Get()) SetAlpha(tr->GetGameObject(), a);
                      },
                      to, seconds)
        .SetEase(Ease::Linear)
        .SetTarget(t);
}

}  // namespace

// Each field is registered under the string given here, not under its C++ name, so renaming a
// member leaves the registered name as it was. A new field stays unknown to the type table until
// it gets a line here.
void EnemyType1::Reflect(TypeInfo<EnemyType1>& t) {
    t.Field("startTime", &EnemyType1::startTime);
    t.Field("endTime", &EnemyType1::endTime);
    t.Field("enemy", &EnemyType1::enemy);
    t.Field("initEnemyCount", &EnemyType1::initEnemyCount);
    t.Field("enemyInterval", &EnemyType1::enemyInterval);
    t.Field("enemySpeed", &EnemyType1::enemySpeed);
    t.Field("enemyText", &EnemyType1::enemyText);
    t.Field("destroyAtEnd", &EnemyType1::destroyAtEnd);
}

void EnemyType2::Reflect(TypeInfo<EnemyType2>& t) {
    t.Field("startTime", &EnemyType2::startTime);
    t.Field("endTime", &EnemyType2::endTime);
    t.Field("enemy", &EnemyType2::enemy);
    t.Field("length", &EnemyType2::length);
    t.Field("initEnemyCount", &EnemyType2::initEnemyCount);
    t.Field("startPosRoot", &EnemyType2::startPosRoot);
    t.Field("endPosRoot", &EnemyType2::endPosRoot);
    t.Field("enemyInterval", &EnemyType2::enemyInterval);
    t.Field("enemySpeed", &EnemyType2::enemySpeed);
    t.Field("enemyText", &EnemyType2::enemyText);
}

void EnemyType3::Reflect(TypeInfo<EnemyType3>& t) {
    t.Field("startTime", &EnemyType3::startTime);
    t.Field("fireCount", &EnemyType3::fireCount);
    t.Field("fireInterval", &EnemyType3::fireInterval);
    t.Field("moveSpeed", &EnemyType3::moveSpeed);
    t.Field("lifeTime", &EnemyType3::lifeTime);
    t.Field("invert", &EnemyType3::invert);
    t.Field("enemy", &EnemyType3::enemy);
    t.Field("startPos", &EnemyType3::startPos);
    t.Field("endPos", &EnemyType3::endPos);
    t.Field("angleRange", &EnemyType3::angleRange);
    t.Field("randomAngleRange", &EnemyType3::randomAngleRange);
    t.Field("enemyText", &EnemyType3::enemyText);
}

void CustomEnemyType::Reflect(TypeInfo<CustomEnemyType>& t) {
    t.Field("startTime", &CustomEnemyType::startTime);
    t.Field("root", &CustomEnemyType::root);
}

DodgeGameController::DodgeGameController() = default;
DodgeGameController::~DodgeGameController() = default;

void DodgeGameController::Reflect(TypeInfo<DodgeGameController>& t) {
    t.Field("player", &DodgeGameController::player);
    t.Field("left", &DodgeGameController::left);
    t.Field("right", &DodgeGameController::right);
    t.Field("up", &DodgeGameController::up);
    t.Field("down", &DodgeGameController::down);
    t.Field("timer", &DodgeGameController::timer);
    t.Field("playerSpeed", &DodgeGameController::playerSpeed);
    t.Field("maxPlayerSpeed", &DodgeGameController::maxPlayerSpeed);
    t.Field("enemyPosRange", &DodgeGameController::enemyPosRange);
    t.Field("timerText", &DodgeGameController::timerText);
    t.Field("timerStartFormat", &DodgeGameController::timerStartFormat);
    t.Field("timerFormat", &DodgeGameController::timerFormat);
    t.Field("enemyData1", &DodgeGameController::enemyData1);
    t.Field("enemyData2", &DodgeGameController::enemyData2);
    t.Field("enemyData3", &DodgeGameController::enemyData3);
    t.Field("customEnemies", &DodgeGameController::customEnemies);
    // Marked as an audio clip because the member itself is a plain string key.
    t.Field("bgmClip", &DodgeGameController::bgmClip, AssetKind::AudioClip);
    t.Field("randomSeed", &DodgeGameController::randomSeed);
    t.Field("fieldColor", &DodgeGameController::fieldColor);
}

DodgeGameController* DodgeGameController::Instance() { return SoleInstance<DodgeGameController>::Get(); }

// Names the controller by its path for log lines, with "?" in place of the path when there is no
// transform.
std::string DodgeGameController::Where() const {
    const Transform* transform = GetTransform();
    return "DodgeGameController on \"" + (transform ? transform->Path() : std::string("?")) + "\"";
}

// Looked up anew on each call and null without a game object or scope, so callers test the result
// before scheduling or pausing.
PauseScope* DodgeGameController::Scope() const {
    return GetGameObject() ? GetGameObject()->GetComponent<PauseScope>() : nullptr;
}

// The game's own clock, which stands still while the scope is paused. That is why failures and
// notices cost the player no survival time.
double DodgeGameController::TimerCounter() const {
    const PauseScope* scope = Scope();
    return scope ? scope->Time() : 0;
}

// Read from the border objects on each call, so a border that moves takes effect at once. Left and
// right give only their x, up and down only their y; a border that is not given keeps DodgeField's
// initial value.
DodgeField DodgeGameController::Field() const {
    DodgeField field;
    if (const Transform* t = left.Get()) field.left = t->Position().x;
    if (const Transform* t = right.Get()) field.right = t->Position().x;
    if (const Transform* t = up.Get()) field.up = t->Position().y;
    if (const Transform* t = down.Get()) field.down = t->Position().y;
    return field;
}

// Taken from the transform rather than the body, since OnDrag moves the player through the
// transform too. Without a player it is a default vector, which chasers would then head for.
Vector2 DodgeGameController::PlayerPosition() const {
    const Rigidbody2D* body = player.Get();
    if (!body) return {};
    const Vector3 p = body->GetTransform()->Position();
    return {p.x, p.y};
}

// Looks on the body's own object, the same object OnThreatContact compares with. The label below
// may also sit on a child.
Collider2D* DodgeGameController::PlayerCollider() const {
    const Rigidbody2D* body = player.Get();
    return body ? body->GetGameObject()->GetComponent<Collider2D>() : nullptr;
}

WorldText* DodgeGameController::PlayerLabel() const {
    const Rigidbody2D* body = player.Get();
    return body ? body->GetGameObject()->GetComponentInChildren<WorldText>(true) : nullptr;
}

// chasers_ is pruned only in Update, so between frames it can still hold chasers that are gone or
// marked for destruction; they are skipped here.
int DodgeGameController::ChaserCount() const {
    int n = 0;
    for (const Ref<Transform>& c : chasers_)
        if (c && !c->GetGameObject()->IsDestroyPending()) ++n;
    return n;
}

int DodgeGameController::RunnerCount() const {
    int n = 0;
    for (const Ref<Transform>& r : runners_)
        if (r && !r->GetGameObject()->IsDestroyPending()) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame

void DodgeGameController::Awake() {
    TemplateAsset::Awake();
    // From here on DodgeThreat reaches this game through Instance(). OnDestroy clears the entry
    // again.
    SoleInstance<DodgeGameController>::Set(this);
    secondChance_ = Seat<LevelSecondChance>::Take(*this);
    // Start schedules the waves and the countdown on this scope and CountdownTick reads its clock;
    // without it the game would have no timers at all.
    GetGameObject()->GetOrAddComponent<PauseScope>();
    // The game plays no level start of its own: it lifts the level's transition itself.
    Tasks::Start(this, Transition::Get().Hide());
    // One engine serves texts, chaser places, lane order and fan turns. With a fixed seed, adding
    // or dropping a single draw anywhere therefore changes everything drawn after it.
    if (randomSeed != 0) {
        random_.seed(randomSeed);
    } else {
        std::random_device seed;
        random_.seed(seed());
    }
    // Only logged: the later code checks for a null player itself and carries on.
    if (!player)
        Log::Error(Where() + ": no player (a Rigidbody2D with a collider and a WorldText); nothing can be hit");
    if (!left || !right || !up || !down)
        Log::Error(Where() + ": a border of the field (left, right, up or down) is missing; it stands at 0");
    // The templates stay switched off; their copies are shown as they are made.
    if (GameObject* go = enemyData1.enemy.Get()) go->SetActive(false);
    for (EnemyType2& group : enemyData2)
        if (GameObject* go = group.enemy.Get()) go->SetActive(false);
    for (EnemyType3& shooter : enemyData3)
        if (GameObject* go = shooter.enemy.Get()) go->SetActive(false);
    for (CustomEnemyType& group : customEnemies)
        if (GameObject* go = group.root.Get()) go->SetActive(false);
}

void DodgeGameController::Start() {
    if (Camera* camera = Camera::Main(); camera && fieldColor.a > 0) {
        // Stored only when the colour is really taken, so OnDestroy gives back nothing it did not
        // change.
        camera_ = camera;
        cameraColor_ = camera->BackgroundColor();
        camera->SetBackgroundColor(fieldColor);
    }
    // Made now and captured by value, so the error handler below can name the controller without
    // touching it.
    const std::string who = Where();
    if (!bgmClip.empty()) {
        music_.key = bgmClip;
        // The subscription is kept so that OnDestroy can drop it; a clip that arrives after the
        // game has gone must not switch the music.
        subscriptions_.Add(music_.LoadClip().Subscribe(
            [](AudioClip* clip) { GameSounds::Get().SwitchMusicClip(clip, kMusicFadeSeconds); },
            [who](std::exception_ptr) { Log::Error(who + ": its music could not be loaded"); }));
    } else {
        GameSounds::Get().SwitchMusic(SoundIds::LevelMusic, kMusicFadeSeconds);
    }
    // Content may place the player outside the borders. It is brought inside before the first
    // threat is placed around it, and its z is kept.
    if (Rigidbody2D* body = player.Get()) {
        Transform* t = body->GetTransform();
        const Vector2 p = Field().Clamp(PlayerPosition());
        t->SetPosition({p.x, p.y, t->Position().z});
    }
    StartWaves();
    // Shows the full time at once, since the first countdown tick comes a second later.
    ShowTimer(timerStartFormat, static_cast<int>(std::lround(timer)));
    Ref<DodgeGameController> self(this);
    // The handle is kept in _cd for Finish to cancel. The callback holds a checked reference, not
    // a bare this.
    if (PauseScope* scope = Scope())
        _cd = scope->Every(1.0, [self] {
            if (DodgeGameController* game = self.Get()) game->CountdownTick();
        });
    Log::Info("DodgeGameController: the game starts (" + std::to_string(static_cast<int>(std::lround(timer))) +
              " s to survive)");
}

// Each chaser or lane group gets two timers: a repeating one that runs from the start of the game,
// and a single one for the first wave at startTime. Repeats therefore fall on multiples of the
// interval. With startTime 5 and an interval of 2, the first wave comes at 5 and the next regular
// ticks at 6 and 8; the ticks at 2 and 4 are put to SpawnWindowOpen like the rest.
void DodgeGameController::StartWaves() {
    PauseScope* scope = Scope();
    if (!scope) return;
    Ref<DodgeGameController> self(this);
    // Chasers.
    if (enemyData1.enemy) {
        // Ticks go on after endTime as well, because ChaserTick also has to notice the end and
        // clear the chasers away.
        scope->Every(enemyData1.enemyInterval, [self] {
            if (DodgeGameController* game = self.Get()) game->ChaserTick(false);
        });
        scope->After(enemyData1.startTime, [self] {
            DodgeGameController* game = self.Get();
            if (!game) return;
            for (std::int32_t i = 0; i < game->enemyData1.initEnemyCount; ++i) game->ChaserTick(true);
        });
    }
    // Lane runners.
    laneQueues_.clear();
    // laneQueues_ is built in step with enemyData2, so one index serves both. The timers capture
    // that index and not a reference, which would dangle when the vector grows.
    for (std::size_t g = 0; g < enemyData2.size(); ++g) {
        laneQueues_.emplace_back(enemyData2[g].length, random_);
        scope->Every(enemyData2[g].enemyInterval, [self, g] {
            if (DodgeGameController* game = self.Get()) game->LaneTick(g, false);
        });
        scope->After(enemyData2[g].startTime, [self, g] {
            DodgeGameController* game = self.Get();
            if (!game) return;
            for (std::int32_t i = 0; i < game->enemyData2[g].initEnemyCount; ++i) game->LaneTick(g, true);
        });
    }
    // Fan shooters and custom groups.
    for (std::size_t s = 0; s < enemyData3.size(); ++s)
        scope->After(enemyData3[s].startTime, [self, s] {
            if (DodgeGameController* game = self.Get()) game->CreateEnemy3(s);
        });
    for (std::size_t c = 0; c < customEnemies.size(); ++c)
        scope->After(customEnemies[c].startTime, [self, c] {
            if (DodgeGameController* game = self.Get()) game->ShowCustomGroup(c);
        });
}

// Undoes what Awake and Start took, with the base class last, as the reverse of Awake.
void DodgeGameController::OnDestroy() {
    if (Camera* camera = camera_.Get()) camera->SetBackgroundColor(cameraColor_);
    subscriptions_.Dispose();
    secondChance_.Leave();
    SoleInstance<DodgeGameController>::Clear(this);
    TemplateAsset::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void DodgeGameController::Update() {
    // Movement below uses engine time, not the scope's clock, so pausing the scope would not stop
    // it. This return and the one for notices do.
    if (_gameFail || _gameFinish) return;
    // A notice over the game (the hint) holds it where it stands until it closes.
    if (Notices::IsOpen() != noticePause_) {
        // Acts only when the notice state changes, so each Pause made here is matched by one
        // Resume instead of being repeated every frame.
        noticePause_ = !noticePause_;
        if (PauseScope* scope = Scope()) noticePause_ ? scope->Pause() : scope->Resume();
    }
    if (noticePause_) return;
    const float dt = static_cast<float>(Engine::Current().DeltaTime());
    const Vector2 target = PlayerPosition();
    // Chasers that are still growing are not in this list yet and stay where they appeared.
    for (const Chaser& chaser : _enemyList) {
        Transform* t = chaser.transform.Get();
        if (!t) continue;
        const Vector3 p = t->Position();
        const Vector2 to = target - Vector2{p.x, p.y};
        const float distance = to.Magnitude();
        const float step = chaser.speed * dt;
        // Moves by step along the line to the player. At distance 5, speed 2 and dt 0.1 the step
        // is 0.2, so 0.04 of the way is covered. Within one step the chaser lands exactly on the
        // player, which avoids overshooting and trembling around it; a zero distance never reaches
        // the division.
        const Vector2 next = distance <= step || distance <= 0 ? target : Vector2{p.x, p.y} + to * (step / distance);
        t->SetPosition({next.x, next.y, 0});
    }
    // Fired characters: their age stands still while the game is failed (Update returns above).
    for (Fired& f : fired_) {
        Transform* t = f.transform.Get();
        if (!t) continue;
        if (f.age >= f.lifeTime) continue;
        // Age grows by frame time in this loop, so it needs no scope timer. A character at 3 units
        // per second with a lifeTime of 2 covers about 6 units.
        f.age += dt;
        const Vector3 p = t->Position();
        t->SetPosition({p.x + f.velocity.x * dt, p.y + f.velocity.y * dt, p.z});
        if (f.age >= f.lifeTime) Object::Destroy(t->GetGameObject());
    }
    // Pruned after the loops, so nothing is erased while it is being walked. Objects already
    // marked for destruction count as gone.
    std::erase_if(fired_,
                  [](const Fired& f) { return !f.transform || f.transform->GetGameObject()->IsDestroyPending(); });
    std::erase_if(_enemyList,
                  [](const Chaser& c) { return !c.transform || c.transform->GetGameObject()->IsDestroyPending(); });
    std::erase_if(chasers_, [](const Ref<Transform>& c) { return !c || c->GetGameObject()->IsDestroyPending(); });
    std::erase_if(runners_, [](const Ref<Transform>& r) { return !r || r->GetGameObject()->IsDestroyPending(); });
}

// ---------------------------------------------------------------------------------------------
// Countdown and finish

void DodgeGameController::ShowTimer(const MLSID& format, int seconds) {
    WorldText* label = timerText.Get();
    if (!label) return;
    // The format is a localised text, so a single language can carry a bad placeholder. That is
    // caught and logged, and the bare number is shown, so the player still sees the countdown.
    const std::string text = format.ToLocalizeString();
    try {
        label->SetText(TextFormat::Format(text, seconds));
    } catch (const std::exception& e) {
        Log::Error(Where() + ": the countdown's format \"" + text + "\" cannot be used (" + e.what() + ")");
        label->SetText(std::to_string(seconds));
    }
}

// Runs once per second of game time and works from the clock, not from a count of ticks, so errors
// do not add up. With timer 30 the first tick shows 29 and the thirtieth shows 0 and finishes. A
// timer of 2.5 ends on the third tick, as the finish is only tested here.
void DodgeGameController::CountdownTick() {
    if (_gameFail || _gameFinish) return;
    const double left = timer - TimerCounter();
    // The tolerance lets a tick that comes a hair early still count as the end; otherwise the game
    // would run one second longer.
    if (left <= PauseScope::kDueTolerance) {
        ShowTimer(timerFormat, 0);
        Finish();
        return;
    }
    ShowTimer(timerFormat, static_cast<int>(std::lround(left)));
}

void DodgeGameController::Finish() {
    if (_gameFinish) return;
    // Set before anything else, so that contacts, volleys and repeated calls arriving during
    // LevelFinish are ignored.
    _gameFinish = true;
    if (PauseScope* scope = Scope()) {
        // The scope is never resumed after this: Update returns early and Revive refuses once
        // _gameFinish is set.
        scope->Cancel(_cd);
        scope->Pause();  // every threat stands still; contacts are ignored from now on
    }
    Log::Info("DodgeGameController: survived; the level finishes");
    LevelManager::LevelFinish();
}

// ---------------------------------------------------------------------------------------------
// Failure and revival

void DodgeGameController::OnThreatContact(Collider2D* other) {
    const Rigidbody2D* body = player.Get();
    // Threats can also touch borders or one another. Only a collider on the player's own object
    // counts; one on a child of it does not.
    if (!other || !body || other->GetGameObject() != body->GetGameObject()) return;
    OnFail();
}

void DodgeGameController::OnFail() {
    // The first contact wins. A contact that arrives while a notice holds the game is dropped too,
    // since the player cannot move then.
    if (_gameFail || _gameFinish || invulnerable_ || noticePause_) return;
    // Set before LevelFail, so that Offers already answers true if it is asked during that call.
    _gameFail = true;
    if (PauseScope* scope = Scope()) scope->Pause();
    Log::Info("DodgeGameController: the player was hit at " + TextFormat::Format("{0:0.00}", TimerCounter()) + " s");
    LevelManager::LevelFail(LevelFailure::Hit);
}

// A revival is on offer only between a hit and the revival itself; a finished game offers none.
bool DodgeGameController::Offers(LevelFailure why) { return why == LevelFailure::Hit && _gameFail && !_gameFinish; }

void DodgeGameController::Continue(LevelFailure why) {
    if (why == LevelFailure::Hit) Revive();
}

// Brings a failed game back in a fixed order: the player is made untouchable first and the clock
// resumed after that, so a threat still lying on the player cannot fail the game again at once.
void DodgeGameController::Revive() {
    if (!_gameFail || _gameFinish) return;
    Collider2D* collider = PlayerCollider();
    if (collider) collider->SetEnabled(false);
    invulnerable_ = true;
    _gameFail = false;
    if (PauseScope* scope = Scope()) scope->Resume();
    Log::Info("DodgeGameController: revived; one second of invulnerability");
    Ref<DodgeGameController> self(this);
    // Shared by both ways the second can end, the blink's completion and the plain timer, so the
    // collider comes back on either path.
    const auto end = [self] {
        DodgeGameController* game = self.Get();
        if (!game) return;
        game->invulnerable_ = false;
        if (Collider2D* c = game->PlayerCollider()) c->SetEnabled(true);
        Log::Info("DodgeGameController: the blinking ends");
    };
    WorldText* label = PlayerLabel();
    // With no label there is nothing to blink, so a scope timer of 0.1 * 10 = 1 second stands in
    // for the tween.
    if (!label) {
        if (PauseScope* scope = Scope()) scope->After(kBlinkSeconds * kBlinkLoops, end);
        return;
    }
    Ref<WorldText> ref(label);
    // Any tween already running on the label would fight the blink over its colour.
    Tweens::Kill(label);
    // Goes from the label's present colour to kBlinkColor and back. Ten loops of 0.1 s make one
    // second, and as the number is even, the last one ends on the colour the label started with.
    Tweens::To([ref] { return ref.Get() ? ref->GetColor() : kBlinkColor; },
               [ref](Color c) {
                   if (WorldText* t = ref.Get()) t->SetColor(c);
               },
               kBlinkColor, kBlinkSeconds)
        .SetLoops(kBlinkLoops, LoopType::Yoyo)
        .SetEase(Ease::Linear)
        .SetTarget(label)
        .OnComplete(end)
        .OnKill([self] {
            // Killed before its end (the game goes): nothing stays invulnerable.
            if (DodgeGameController* game = self.Get(); game && game->invulnerable_) {
                // After a normal end the flag is already false, so a kill that follows completion
                // changes nothing.
                game->invulnerable_ = false;
                if (Collider2D* c = game->PlayerCollider()) c->SetEnabled(true);
            }
        });
}

// ---------------------------------------------------------------------------------------------
// Dragging

void DodgeGameController::OnInitializePotentialDrag(PointerEventData& data) {
    // Notes where the press began without moving the player; OnDrag measures its first step from
    // here.
    dragStartPos = dragCurrentPos = WorldAt(data.position);
    const Camera* camera = Camera::Main();
    const float w = camera ? static_cast<float>(camera->PixelWidth()) : 0.0f;
    const float h = camera ? static_cast<float>(camera->PixelHeight()) : 0.0f;
    // The world corners of the screen are fixed at the press and used for the whole drag, so a
    // camera that moves meanwhile does not shift the pointer's world position.
    dragStartMin = WorldAt({0, 0});
    dragStartMax = WorldAt({w, h});
}

void DodgeGameController::OnDrag(PointerEventData& data) {
    if (_gameFail || _gameFinish || noticePause_) return;
    Rigidbody2D* body = player.Get();
    const Camera* camera = Camera::Main();
    if (!body || !camera) return;
    const float w = static_cast<float>(camera->PixelWidth()), h = static_cast<float>(camera->PixelHeight());
    if (w <= 0 || h <= 0) return;
    // Maps pixels to world units between the stored corners. With corners at x = -9 and 9 and a
    // width of 1920, pixel 960 is x = 0, and 96 pixels of movement are 18 * 96 / 1920 = 0.9 units.
    const Vector2 now{dragStartMin.x + data.position.x * (dragStartMax.x - dragStartMin.x) / w,
                      dragStartMin.y + data.position.y * (dragStartMax.y - dragStartMin.y) / h};
    Vector2 step = (now - dragCurrentPos) * playerSpeed;
    // Advances to the raw pointer position, not to where the player ended up. Movement cut off by
    // the speed limit or a border is dropped and not caught up later.
    dragCurrentPos = now;
    const float length = step.Magnitude();
    // The limit applies to each drag event, not to a second. A step of (3, 4) has length 5; with
    // maxPlayerSpeed 1 it becomes (0.6, 0.8), the same direction. A negative limit is taken as 0
    // and holds the player still.
    if (length > maxPlayerSpeed && length > 0) step = step * (std::max(0.0f, maxPlayerSpeed) / length);
    Transform* t = body->GetTransform();
    const Vector2 placed = Field().Clamp(PlayerPosition() + step);
    t->SetPosition({placed.x, placed.y, t->Position().z});
}

// ---------------------------------------------------------------------------------------------
// Threats

GameObject* DodgeGameController::Copy(const Ref<GameObject>& original, const char* what) {
    GameObject* source = original.Get();
    if (!source) {
        Log::Error(Where() + ": " + what + " has no template; nothing is spawned");
        return nullptr;
    }
    Transform* parent = source->GetTransform()->Parent();
    GameObject* copy = Instantiate(*source, parent ? parent : GetTransform());
    return copy;
}

// Puts the contact reporter on each object that carries a collider. An object with several
// colliders, or one that is passed in twice, still gets just one, so a contact is not reported
// double.
void DodgeGameController::WatchColliders(GameObject* object) {
    if (!object) return;
    for (Collider2D* collider : object->GetComponentsInChildren<Collider2D>(true))
        collider->GetGameObject()->GetOrAddComponent<DodgeThreat>();
}

// Scales from 0 to 1 whatever scale the template had. The tween is tied to the transform so that
// DestroyChasersAtEnd can kill it; `then`, if given, runs once the full size is reached.
void DodgeGameController::Grow(Transform* t, std::function<void()> then) {
    t->SetLocalScale({0, 0, 0});
    Tween grow = Tweens::Scale(t, 1.0f, kGrowSeconds).SetTarget(t);
    if (then) grow.OnComplete(std::move(then));
}

void DodgeGameController::ChaserTick(bool firstWave) {
    const EnemyType1& data = enemyData1;
    const double now = TimerCounter();
    if (SpawnWindowOpen(now, data.startTime, data.endTime, firstWave)) {
        CreateEnemy();
        return;
    }
    // The end is noticed on a regular tick, not at endTime itself: with an interval of 2 and
    // endTime 9 the chasers shrink at 10. Later ticks come here again and find nothing left to do.
    if (now >= data.endTime && data.destroyAtEnd) DestroyChasersAtEnd();
}

void DodgeGameController::DestroyChasersAtEnd() {
    bool any = false;
    for (const Ref<Transform>& c : chasers_) {
        Transform* t = c.Get();
        if (!t || t->GetGameObject()->IsDestroyPending()) continue;
        any = true;
        // Switched off at once, so a chaser that is shrinking away can no longer hit the player.
        for (Collider2D* collider : t->GetGameObject()->GetComponentsInChildren<Collider2D>(true))
            collider->SetEnabled(false);
        // A chaser may still be growing. Its growth would fight the shrinking over the scale, and
        // its completion would put it back into _enemyList.
        Tweens::Kill(t);
        Ref<Transform> ref(t);
        Tweens::Scale(t, 0.0f, kShrinkSeconds).SetTarget(t).OnComplete([ref] {
            if (Transform* tr = ref.Get()) Object::Destroy(tr->GetGameObject());
        });
    }
    if (any) Log::Info("DodgeGameController: the chasers shrink away at their end");
    // Cleared at once rather than after the shrinking: the chasers stop following and are no
    // longer counted, while the tweens hold their own references for the final destruction.
    _enemyList.clear();
    chasers_.clear();
}

void DodgeGameController::CreateEnemy() {
    if (_gameFail || _gameFinish) return;
    const EnemyType1& data = enemyData1;
    const DodgeField field = Field();
    // The place depends on where the player is now; enemyPosRange.x is the nearest distance
    // allowed and y the farthest.
    const ChaserPlacement placed = PlaceChaser(field, PlayerPosition(), enemyPosRange.x, enemyPosRange.y, random_);
    if (placed.fallback)
        Log::Warning(Where() + ": no chaser place at least " + TextFormat::Format("{0:0.##}", enemyPosRange.x) +
                     " from the player in " + std::to_string(ChaserPlacement::kTries) +
                     " draws; the farthest corner of the field is taken");
    GameObject* copy = Copy(data.enemy, "the chasers (enemyData1)");
    if (!copy) return;
    Transform* t = copy->GetTransform();
    t->SetPosition({placed.position.x, placed.position.y, 0});
    if (WorldText* label = copy->GetComponentInChildren<WorldText>(true)) label->SetText(Pick(data.enemyText, random_));
    copy->SetActive(true);
    WatchColliders(copy);
    // Counted from now on, but it starts to follow only when Grow completes and adds it to
    // _enemyList.
    chasers_.emplace_back(t);
    Ref<DodgeGameController> self(this);
    Ref<Transform> ref(t);
    // Copied out, so the callback does not depend on the reference to enemyData1.
    const float speed = data.enemySpeed;
    Grow(t, [self, ref, speed] {
        DodgeGameController* game = self.Get();
        if (game && ref) game->_enemyList.push_back({ref, speed});
    });
}

// Unlike ChaserTick this does nothing at the end time: runners leave by themselves when they reach
// the far side of their lane.
void DodgeGameController::LaneTick(std::size_t group, bool firstWave) {
    if (group >= enemyData2.size()) return;
    const EnemyType2& data = enemyData2[group];
    if (SpawnWindowOpen(TimerCounter(), data.startTime, data.endTime, firstWave)) CreateEnemy2(group);
}

void DodgeGameController::CreateEnemy2(std::size_t group) {
    if (_gameFail || _gameFinish || group >= enemyData2.size() || group >= laneQueues_.size()) return;
    const EnemyType2& data = enemyData2[group];
    const std::string what = "lane runner group " + std::to_string(group + 1);
    LaneQueue& queue = laneQueues_[group];
    if (queue.Length() <= 0) {
        Log::Error(Where() + ": " + what + " has no lanes (length " + std::to_string(data.length) + ")");
        return;
    }
    // Takes a lane out of the queue so that no other runner draws it meanwhile. When fromQueue is
    // false the lane was drawn at random, and it must not be returned below, or the queue would
    // hold it twice.
    const LaneQueue::Taken taken = queue.Take(random_);
    if (!taken.fromQueue)
        Log::Error(Where() + ": " + what + " found its lane queue empty; lane " + std::to_string(taken.lane + 1) +
                   " is drawn at random");
    Transform* starts = data.startPosRoot.Get();
    Transform* ends = data.endPosRoot.Get();
    // Child number `lane` of the root, or null when the root is not given or has too few children.
    const auto lanePoint = [](Transform* root, int lane) -> Transform* {
        if (!root) return nullptr;
        const std::vector<Transform*> children = root->Children();
        return lane >= 0 && static_cast<std::size_t>(lane) < children.size() ? children[lane] : nullptr;
    };
    Transform* from = lanePoint(starts, taken.lane);
    Transform* to = lanePoint(ends, taken.lane);
    if (!from || !to) {
        Log::Error(Where() + ": " + what + " has no start or end point for lane " + std::to_string(taken.lane + 1));
        // A lane that spawns no runner goes back straight away. The timer that returns lanes is
        // set only at the end of this function, so without this the lane would be lost to the
        // queue.
        if (taken.fromQueue) queue.Return(taken.lane);
        return;
    }
    GameObject* copy = Copy(data.enemy, what.c_str());
    if (!copy) {
        if (taken.fromQueue) queue.Return(taken.lane);
        return;
    }
    Transform* t = copy->GetTransform();
    const Vector3 start = from->Position(), end = to->Position();
    t->SetPosition({start.x, start.y, 0});
    WorldText* label = copy->GetComponentInChildren<WorldText>(true);
    if (label) label->SetText(Pick(data.enemyText, random_));
    copy->SetActive(true);
    // Measured after the text is set and the copy is active, since the plate has to fit this very
    // word. Without a label a size of 1 by 1 is used.
    const Vector2 size = label ? label->WorldSize() : Vector2{1, 1};
    // Half as much padding goes on the height as on the width: a word of 2 by 0.8 gets a plate of
    // 2.3 by 0.95. Picture and collider share this size, so what is seen is what hits.
    const Vector2 plate{size.x + kRunnerPadding, size.y + kRunnerPadding * 0.5f};
    if (SpriteRenderer* sr = copy->GetComponent<SpriteRenderer>(); sr && !copy->GetComponent<WorldText>())
        sr->SetSize(plate);
    BoxCollider2D* box = copy->GetComponent<BoxCollider2D>();
    // Added before WatchColliders runs, so that a box made here gets its contact reporter too.
    if (!box) box = copy->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(plate);
    WatchColliders(copy);
    // Made invisible first, or the runner could show at full opacity until the fade takes its
    // first step.
    SetAlpha(copy, 0);
    Fade(t, 0, 1, kFadeSeconds);
    runners_.emplace_back(t);

    // A speed of zero or below, or one that is not finite, would make the travel time below
    // useless, so 1 is used instead.
    const float speed = data.enemySpeed > 0 && std::isfinite(data.enemySpeed) ? data.enemySpeed : 1.0f;
    // Seconds for the whole lane: 12 units at speed 3 take 4.
    const double travel = Vector2::Distance({start.x, start.y}, {end.x, end.y}) / speed;
    Ref<Transform> ref(t);
    // Moves at an even pace, fades out on arrival and destroys the runner only after the fade.
    // Each stage looks the transform up again, as it may have gone in between.
    Tweens::Move(t, {end.x, end.y, 0}, travel).SetEase(Ease::Linear).SetTarget(t).OnComplete([ref] {
        Transform* tr = ref.Get();
        if (!tr) return;
        Fade(tr, 1, 0, kFadeSeconds).OnComplete([ref] {
            if (Transform* gone = ref.Get()) Object::Destroy(gone->GetGameObject());
        });
    });
    if (taken.fromQueue) {
        Ref<DodgeGameController> self(this);
        const int lane = taken.lane;
        // The hold runs on the game's clock, so a pause that stops the runner also keeps its lane
        // taken. Group and lane are captured as numbers and the group is checked again when the
        // timer fires.
        if (PauseScope* scope = Scope())
            scope->After(LaneHoldSeconds(speed, travel), [self, group, lane] {
                DodgeGameController* game = self.Get();
                if (game && group < game->laneQueues_.size()) game->laneQueues_[group].Return(lane);
            });
    }
}

void DodgeGameController::CreateEnemy3(std::size_t shooter) {
    if (shooter >= enemyData3.size()) return;
    const EnemyType3& data = enemyData3[shooter];
    Volley volley;
    volley.shooter = shooter;
    // The muzzle is read once for the shooter's whole run, whereas FireVolley reads the aim point
    // afresh for each volley.
    if (const Transform* muzzle = data.startPos.Get()) {
        const Vector3 p = muzzle->Position();
        volley.muzzle = {p.x, p.y};
    } else {
        Log::Error(Where() + ": fan shooter " + std::to_string(shooter + 1) + " has no muzzle (startPos)");
        return;
    }
    volleys_.push_back(volley);
    // Later volleys find their entry by index, because volleys_ can grow and move when another
    // shooter starts. Entries are not erased, so the index stays right.
    const std::size_t index = volleys_.size() - 1;
    // The first volley leaves at once; a timer is needed only if there are more to come.
    FireVolley(index);
    if (data.fireCount > 1) {
        Ref<DodgeGameController> self(this);
        if (PauseScope* scope = Scope())
            volleys_[index].timer = scope->Every(data.fireInterval, [self, index] {
                if (DodgeGameController* game = self.Get()) game->FireVolley(index);
            });
    }
}

void DodgeGameController::FireVolley(std::size_t index) {
    if (index >= volleys_.size()) return;
    Volley& volley = volleys_[index];
    const EnemyType3& data = enemyData3[volley.shooter];
    // The timer is cancelled on the tick after the last volley. With fireCount 3 and an interval
    // of 2, volleys leave at 0, 2 and 4 seconds after the start, and the tick at 6 ends it. A
    // timer of 0 means none is running.
    if (volley.count >= data.fireCount) {
        if (PauseScope* scope = Scope(); scope && volley.timer) scope->Cancel(volley.timer);
        volley.timer = 0;
        return;
    }
    // Returns before counting, so a volley that is held back this way is not used up.
    if (_gameFail || _gameFinish) return;
    ++volley.count;
    const std::string text = Pick(data.enemyText, random_);
    // Split by character and not by byte, so text beyond ASCII stays whole; each character becomes
    // a threat of its own.
    const std::vector<std::string> characters = Utf8::Split(text);
    Vector2 aim{};
    if (const Transform* end = data.endPos.Get()) {
        const Vector3 p = end->Position();
        aim = Vector2{p.x, p.y} - volley.muzzle;
    }
    // Turns the whole fan by up to half the range either way: a range of 30 gives -15 to 15. The
    // sign of the range does not matter, and a range that is 0 or not finite gives no turn and
    // uses no random draw.
    const float half = std::isfinite(data.randomAngleRange) ? std::fabs(data.randomAngleRange) / 2 : 0.0f;
    const float turn = half > 0 ? std::uniform_real_distribution<float>(-half, half)(random_) : 0.0f;
    const std::vector<Vector2> directions = FanDirections(aim, static_cast<int>(characters.size()), data.angleRange,
                                                          turn, data.invert);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        GameObject* copy = Copy(data.enemy, "a fan shooter (enemyData3)");
        // The other characters would fail for the same reason, so the volley stops after one log
        // line.
        if (!copy) return;
        Transform* t = copy->GetTransform();
        t->SetPosition({volley.muzzle.x, volley.muzzle.y, 0});
        if (WorldText* label = copy->GetComponentInChildren<WorldText>(true)) label->SetText(characters[i]);
        copy->SetActive(true);
        WatchColliders(copy);
        Grow(t);
        // The velocity is settled here and does not follow the player afterwards. Update moves the
        // character and ends it at lifeTime, starting while it is still growing in.
        fired_.push_back({Ref<Transform>(t), directions[i] * data.moveSpeed, 0, data.lifeTime});
    }
}

// Shows the hand-made objects themselves, not copies, which is why Awake switched the root off.
void DodgeGameController::ShowCustomGroup(std::size_t group) {
    if (group >= customEnemies.size()) return;
    GameObject* root = customEnemies[group].root.Get();
    if (!root) {
        Log::Error(Where() + ": custom group " + std::to_string(group + 1) + " has no root");
        return;
    }
    if (_gameFail || _gameFinish) return;
    // The reporters go on before the group is switched on, so that a contact on its very first
    // physics step is not missed.
    WatchColliders(root);
    root->SetActive(true);
    Log::Info("DodgeGameController: custom group \"" + root->Name() + "\" appears");
}

void DodgeThreat::OnTriggerEnter2D(Collider2D* other) {
    // The game is looked up on each contact, so a threat keeps no pointer to it and does nothing
    // once the game is gone.
    if (DodgeGameController* game = DodgeGameController::Instance()) game->OnThreatContact(other);
}

}  // namespace tx
