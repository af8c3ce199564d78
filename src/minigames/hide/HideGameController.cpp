/*
 * Runs the hide game phase by phase: a countdown while the player hides the characters, then the
 * seeker's visit and the verdict. Awake wires buttons, characters and sounds, Start opens the
 * first phase, and Update counts down and starts Seek, which either returns to SetPhase for the
 * next phase or ends the level. stage_ ties these together: the countdown, the tip and a new Seek
 * go ahead only while it is Hiding. The coroutines hold a Ref to the game and look it up again
 * after a wait before using it, because it may have been destroyed meanwhile.
 */
#include "minigames/hide/HideGameController.h"

#include <algorithm>
#include <utility>

#include "base/Adverts.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"
#include "level/LevelFailure.h"
#include "level/LevelManager.h"
#include "minigames/hide/HideGameCharacterController.h"
#include "minigames/hide/HideGeometry.h"
#include "platform/content/AssetKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

HideGameController::HideGameController() = default;
HideGameController::~HideGameController() = default;

void HideGameController::Reflect(TypeInfo<HideGameController>& t) {
    t.Field("counterText", &HideGameController::counterText)
        .Field("backButton", &HideGameController::backButton)
        .Field("tipButton", &HideGameController::tipButton)
        .Field("tipCloseButton", &HideGameController::tipCloseButton)
        .Field("tipPanel", &HideGameController::tipPanel)
        .Field("tipText", &HideGameController::tipText)
        .Field("characters", &HideGameController::characters)
        .Field("gamePhases", &HideGameController::gamePhases)
        .Field("blinkItem", &HideGameController::blinkItem)
        .Field("animItem", &HideGameController::animItem)
        .Field("animItemHidePos", &HideGameController::animItemHidePos)
        .Field("animItemShowPos", &HideGameController::animItemShowPos)
        .Field("failAnimSprite", &HideGameController::failAnimSprite, AssetKind::Sprite)
        .Field("clips", &HideGameController::clips, AssetKind::AudioClip);
}

void HideGameController::Awake() {
    TemplateAsset::Awake();
    LevelManager::SpGameStart();
    random_.seed(std::random_device{}());
    const std::string who = "hide game \"" + GetTransform()->Path() + "\"";
    if (gamePhases.empty()) Log::Error(who + ": no phase (gamePhases)");
    // Only logged: the phase still runs, and CheckInside passes over a place without an outline.
    for (std::size_t p = 0; p < gamePhases.size(); ++p)
        for (std::size_t i = 0; i < gamePhases[p].phaseColliders.size(); ++i)
            if (!HideGeometry::WorldOutline(gamePhases[p].phaseColliders[i].Get()))
                Log::Error(who + ": gamePhases[" + std::to_string(p) + "].phaseColliders[" + std::to_string(i) +
                           "] is no polygon or box collider; nobody can hide there");
    // Has to happen before play starts; until then a character knows no others, so sorting and
    // stack walks would leave them out.
    for (HideGameCharacterController* c : Characters()) c->Join(this);
    if (Text* text = counterText.Get()) text->SetText(kCounterTitle);

    if (Button* back = backButton.Get())
        cd_.Add(back->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }));
    // The callbacks capture this Ref instead of the raw pointer, so one that arrives after the
    // game is gone finds null.
    Ref<HideGameController> self(this);
    if (Button* tip = tipButton.Get())
        cd_.Add(tip->OnClickAsObservable().Subscribe([self](const Unit&) {
            // No advert is offered once the seeker is on its way. OnTipReward tests the stage
            // again, because it can change while the advert is showing.
            if (!self || self->stage_ != Stage::Hiding) return;
            Adverts::Get().ShowRV(
                [self] {
                    if (HideGameController* game = self.Get()) game->OnTipReward();
                },
                {}, kAdvertPlacement);
        }));
    if (Button* close = tipCloseButton.Get())
        cd_.Add(close->OnClickAsObservable().Subscribe([self](const Unit&) {
            if (HideGameController* game = self.Get()) game->CloseTip();
        }));
    if (GameObject* panel = tipPanel.Get()) panel->SetActive(false);
    GameSounds::Get().SwitchMusic(SoundIds::LevelMusic, kMusicFadeSeconds);

    clipLoads_.clear();
    // Slot i belongs to clips[i] and stays null until its load succeeds. The slots exist before
    // any load starts, so even one that finishes at once has a place to go.
    loadedClips_.assign(clips.size(), nullptr);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        clipLoads_.emplace_back();
        clipLoads_.back().key = clips[i];
    }
    // A separate loop, so that the list of loaders has stopped growing before the first of them
    // starts to work.
    for (std::size_t i = 0; i < clipLoads_.size(); ++i)
        cd_.Add(clipLoads_[i].LoadClip().Subscribe(
            [self, i](AudioClip* clip) {
                if (HideGameController* game = self.Get(); game && i < game->loadedClips_.size())
                    game->loadedClips_[i] = clip;
            },
            [who, i](std::exception_ptr) {
                Log::Error(who + ": clips[" + std::to_string(i) + "] could not be loaded");
            }));
}

void HideGameController::Start() {
    _currentPhaseIndex = 0;
    SetPhase();
    StartBlink();
}

void HideGameController::OnDestroy() {
    // The subscriptions end first, so no load can still deliver a clip while the clips are being
    // released.
    cd_.Dispose();
    for (RemoteAudioClip& load : clipLoads_) load.ReleaseClip();
    TemplateAsset::OnDestroy();
}

// Leaves out dead references and repeats, keeping the list's order: A, B, A gives A, B. A
// character listed twice would otherwise be lowered twice by SetSortingOrder.
std::vector<HideGameCharacterController*> HideGameController::Characters() const {
    std::vector<HideGameCharacterController*> out;
    for (const Ref<HideGameCharacterController>& c : characters)
        if (HideGameCharacterController* live = c.Get(); live && std::find(out.begin(), out.end(), live) == out.end())
            out.push_back(live);
    return out;
}

// Null once the index has passed the last phase, or if there are no phases; SetPhase then does
// nothing and Judge returns false.
const GamePhase* HideGameController::CurrentPhase() const {
    return _currentPhaseIndex < gamePhases.size() ? &gamePhases[_currentPhaseIndex] : nullptr;
}

// Switches on the places and root of the current phase and off those of the others, hands the
// phase to the characters and restarts the countdown. It leaves poses and positions alone, so
// after a passed phase Seek calls ResetPos first.
void HideGameController::SetPhase() {
    const GamePhase* phase = CurrentPhase();
    if (!phase) return;
    for (std::size_t p = 0; p < gamePhases.size(); ++p) {
        const bool current = p == _currentPhaseIndex;
        for (const Ref<Collider2D>& place : gamePhases[p].phaseColliders)
            if (Collider2D* c = place.Get()) c->GetGameObject()->SetActive(current);
        if (GameObject* root = gamePhases[p].phaseRoot.Get()) root->SetActive(current);
    }
    for (HideGameCharacterController* c : Characters()) c->SetUp(*phase);
    if (Text* text = tipText.Get()) text->SetText(phase->tip.ToLocalizeString());
    gamePause = false;
    // A negative duration becomes 0, and the leftover fraction of a second is dropped so that the
    // first second is a full one.
    timer_ = std::max<std::int32_t>(0, phase->phaseDuration);
    tickTime_ = 0;
    ShowTimer();
    stage_ = Stage::Hiding;
    Log::Info("hide: phase " + std::to_string(_currentPhaseIndex + 1) + " of " + std::to_string(gamePhases.size()) +
              ", " + std::to_string(timer_) + " s to hide");
    // Update would wait a second before noticing a timer of 0, so the seeker is sent at once. This
    // must follow the change to Hiding, as Seek returns in any other stage.
    if (timer_ == 0) Tasks::Start(this, Seek(Ref<HideGameController>(this)));
}

void HideGameController::ShowTimer() {
    if (Text* text = counterText.Get()) text->SetText(TextFormat::Format(kCounterFormat, static_cast<int>(timer_)));
}

void HideGameController::Update() {
    if (stage_ != Stage::Hiding || gamePause) return;
    tickTime_ += Engine::Current().DeltaTime();
    // A long frame may cover several seconds: 2.5 s takes two off the timer and keeps 0.5 for the
    // next frame. The stage is tested each time round, so counting stops once the seeker has set
    // out.
    while (tickTime_ >= 1.0 && stage_ == Stage::Hiding) {
        tickTime_ -= 1.0;
        --timer_;
        ShowTimer();
        if (timer_ <= 0) Tasks::Start(this, Seek(Ref<HideGameController>(this)));
    }
}

void HideGameController::OnTipReward() {
    if (stage_ != Stage::Hiding) return;  // the seeker is already on its way
    if (GameObject* panel = tipPanel.Get()) panel->SetActive(true);
    // Update returns before adding time while this is set, so the started fraction of a second is
    // kept. CloseTip lifts the pause.
    gamePause = true;
    Log::Info("hide: the tip is open, the countdown holds");
}

void HideGameController::CloseTip() {
    gamePause = false;
    if (GameObject* panel = tipPanel.Get()) panel->SetActive(false);
}

// Silent for an index without a clip or a clip not loaded yet; Seek uses 0 for the seeker's coming
// and 1 for being caught.
void HideGameController::PlayClip(std::size_t index) {
    if (index < loadedClips_.size() && loadedClips_[index]) GameSounds::Get().PlayClip(loadedClips_[index]);
}

// One forbidden overlap or one character outside fails the whole phase. With no characters at all,
// both tests hold and the phase passes.
bool HideGameController::Judge() const {
    const GamePhase* phase = CurrentPhase();
    if (!phase) return false;
    const std::vector<HideGameCharacterController*> all = Characters();
    if (HideGameCharacterController::CheckOverlap(all)) return false;
    return std::all_of(all.begin(), all.end(),
                       [&](const HideGameCharacterController* c) { return c->CheckInside(phase->phaseColliders); });
}

// Static, with the Ref passed by value, so the coroutine owns its handle to the game and does not
// depend on the object across waits.
Task<void> HideGameController::Seek(Ref<HideGameController> self) {
    HideGameController* game = self.Get();
    if (!game || game->stage_ != Stage::Hiding) co_return;
    // Set before the first wait, so a second Seek started for the same phase ends at the guard
    // above.
    game->stage_ = Stage::Seeking;
    game->gamePause = false;
    if (Button* tip = game->tipButton.Get()) tip->GetGameObject()->SetActive(false);
    if (GameObject* panel = game->tipPanel.Get()) panel->SetActive(false);
    // Locks the characters before the seeker moves, so Judge, which runs only after the waits,
    // sees them where the player left them at this moment.
    for (HideGameCharacterController* c : game->Characters()) c->StopDrag();
    Log::Info("hide: the seeker comes");
    game->PlayClip(0);
    SpriteRenderer* seeker = game->animItem.Get();
    // If the seeker or its place is missing, a plain wait of the same length keeps the timing of
    // the phase.
    if (seeker && game->animItemShowPos)
        co_await TweenAsObservable::AsObservable(
            Tweens::Move(seeker->GetTransform(), game->animItemShowPos->Position(), kSeekerComesSeconds));
    else
        co_await Tasks::Delay(kSeekerComesSeconds);
    co_await Tasks::Delay(kSeekerLooksSeconds);
    game = self.Get();
    if (!game) co_return;
    if (game->Judge()) {
        Log::Info("hide: phase " + std::to_string(game->_currentPhaseIndex + 1) + " passed");
        seeker = game->animItem.Get();
        if (seeker && game->animItemHidePos)
            co_await TweenAsObservable::AsObservable(
                Tweens::Move(seeker->GetTransform(), game->animItemHidePos->Position(), kSeekerLeavesSeconds));
        else
            co_await Tasks::Delay(kSeekerLeavesSeconds);
        game = self.Get();
        if (!game) co_return;
        // Raised first and then compared: with 3 phases, passing the last makes it 3, which ends
        // the level.
        ++game->_currentPhaseIndex;
        if (game->_currentPhaseIndex >= game->gamePhases.size()) {
            game->stage_ = Stage::Finished;
            Log::Info("hide: every phase passed");
            LevelManager::LevelFinish();
            co_return;
        }
        // Comes before SetPhase: it unlocks the characters, undoes stacks and returns to pose 0,
        // which is within whatever pose limit the new phase sets.
        for (HideGameCharacterController* c : game->Characters()) c->ResetPos();
        game->SetPhase();
        if (Button* tip = game->tipButton.Get()) tip->GetGameObject()->SetActive(true);
        co_return;
    }
    // No code leads back from here to Hiding; the coroutine ends by failing the level.
    game->stage_ = Stage::Caught;
    Log::Info("hide: caught in phase " + std::to_string(game->_currentPhaseIndex + 1));
    game->PlayClip(1);
    GameSounds::Get().FailureVibration();
    if (SpriteRenderer* s = game->animItem.Get(); s && !game->failAnimSprite.empty())
        s->SetSpriteKey(AssetKey(game->failAnimSprite));
    // The caught seeker is shown for a while before the characters change to their fail look, and
    // a second wait precedes the failure itself.
    co_await Tasks::Delay(kCaughtLookSeconds);
    game = self.Get();
    if (!game) co_return;
    for (HideGameCharacterController* c : game->Characters()) c->ShowFail();
    co_await Tasks::Delay(kCaughtPanelSeconds);
    // Only the Ref is tested, as nothing of the game is used afterwards; a game destroyed during
    // the wait must not fail the level.
    if (!self) co_return;
    LevelManager::LevelFail(LevelFailure::Caught);
}

void HideGameController::StartBlink() {
    if (blinkItem) Tasks::Start(this, Blink(Ref<HideGameController>(this)));
}

// Runs until the game or the item is gone, whatever the stage.
Task<void> HideGameController::Blink(Ref<HideGameController> self) {
    for (;;) {
        HideGameController* game = self.Get();
        if (!game) co_return;
        GameObject* item = game->blinkItem.Get();
        if (!item) co_return;
        const bool shown = item->ActiveSelf();
        // Shown spells last 0.1 to 0.45 s and hidden ones 0.05 to 0.15 s, so the item is visible
        // most of the time.
        std::uniform_real_distribution<double> wait(shown ? 0.1 : 0.05, shown ? 0.45 : 0.15);
        co_await Tasks::Delay(wait(game->random_));
        game = self.Get();
        if (!game) co_return;
        // Flips the state found now, not the one read before the wait, in case the item was
        // switched meanwhile.
        if (GameObject* blinking = game->blinkItem.Get()) blinking->SetActive(!blinking->ActiveSelf());
    }
}

}  // namespace tx
