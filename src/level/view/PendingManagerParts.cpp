// deleted when the level manager lands
//
// Stand-ins for the level manager operations the view calls, so that the view builds and its
// tests run on their own. They keep only the counters and hand the rest back to the view's
// hooks; the real manager replaces this whole file.
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "level/LevelViewHooks.h"
#include "level/LevelItemPoint.h"
#include "level/TipItemEffectSubCell.h"
#include "save/SaveObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rx/Subject.h"

namespace tx {

namespace {

// All the state behind the static LevelManager functions. It is reached through the current engine
// instead of being held in globals. The pointers are borrowed: nothing here deletes the manager,
// the level or the item points.
struct PendingState {
    explicit PendingState(Engine&) {}
    LevelManager* instance = nullptr;
    LevelInfo* current = nullptr;
    // Questions start at 1, while steps start at 0, as no step has been done yet.
    std::int32_t question = 1;
    std::int32_t step = 0;
    std::int32_t maxStep = 0;
    LevelState state = LevelState::EnteringScene;
    float timer = 0;
    Subject<Unit> questionChange;
    Subject<Unit> stepChanged;
    // Kept in the order of registration; a point registered twice is listed twice.
    std::vector<LevelItemPoint*> items;
};

// Needs a current engine, and so do all the functions below that read or write this state.
PendingState& S() { return Engine::Current().Service<PendingState>(); }

}  // namespace

LevelViewHooks& LevelViewHooks::Get() { return Engine::Current().Service<LevelViewHooks>(); }

const char* ToString(LevelState state) {
    // Without a default case a compiler can warn when a new state has no name here. A value
    // outside the enum falls through to "Unknown".
    switch (state) {
        case LevelState::EnteringScene: return "EnteringScene";
        case LevelState::WaitForInstantiate: return "WaitForInstantiate";
        case LevelState::QuestionPending: return "QuestionPending";
        case LevelState::WrongClick: return "WrongClick";
        case LevelState::StepCorrect: return "StepCorrect";
        case LevelState::Animating: return "Animating";
        case LevelState::TipShowing: return "TipShowing";
        case LevelState::Finish: return "Finish";
    }
    return "Unknown";
}

LevelManager* LevelManager::Instance() { return S().instance; }
void LevelManager::SetInstance(LevelManager* manager) { S().instance = manager; }
LevelInfo* LevelManager::CurrentLevel() { return S().current; }
void LevelManager::SetCurrentLevel(LevelInfo* level) { S().current = level; }
std::int32_t LevelManager::CurrentLevelQuestion() { return S().question; }
void LevelManager::SetCurrentLevelQuestion(std::int32_t question) { S().question = question; }
std::int32_t LevelManager::CurrentLevelStep() { return S().step; }
// Only stores the number. Nothing is sent to stepChanged, so the HUD's texts do not follow from
// this call alone.
void LevelManager::SetCurrentLevelStep(std::int32_t step) { S().step = step; }
std::int32_t LevelManager::CurrentLevelMaxStep() { return S().maxStep; }
void LevelManager::SetCurrentLevelMaxStep(std::int32_t maxStep) { S().maxStep = maxStep; }
LevelState LevelManager::CurrentLevelState() { return S().state; }
void LevelManager::SetCurrentLevelState(LevelState state) { S().state = state; }
float LevelManager::Timer() { return S().timer; }
void LevelManager::SetTimer(float seconds) { S().timer = seconds; }
Observable<Unit> LevelManager::OnQuestionChange() { return S().questionChange.AsObservable(); }
Observable<Unit> LevelManager::OnStepChanged() { return S().stepChanged.AsObservable(); }
// Returns a copy of the list, so a caller can loop over it while further points register. The
// points themselves are shared, not copied.
std::vector<LevelItemPoint*> LevelManager::ItemPointList() { return S().items; }

void LevelManager::RegisterItemPoint(LevelItemPoint* point) { S().items.push_back(point); }
// The operations with empty bodies let the view's calls link and leave the state as it was.
void LevelManager::SceneReady() {}
void LevelManager::MainAreaClick(PointerEventData*) {}
void LevelManager::MagnifierClick(PointerEventData*) {}
void LevelManager::SkipStage() {}
void LevelManager::RegisterFinishAnim(TimelinePlayer*) {}
void LevelManager::EnterLevel(LevelInfo*, bool) {}
void LevelManager::ToNextLevel() {}
void LevelManager::ReplayLevel() {}
bool LevelManager::HasNextLevel() { return false; }
bool LevelManager::NextLevelPlayed() { return false; }
void LevelManager::AddTimer(float seconds) { S().timer = seconds; }
bool LevelManager::CheckRaycastHit(PointerEventData*, GameObject*) { return false; }
std::string LevelManager::GetFeatureText(bool, std::int32_t) { return {}; }
// Hands target and callback to the view's hook, which then decides when the callback runs. With no
// hook installed the call returns and the callback is dropped without being run.
void LevelManager::DoFocus(Transform* target, std::function<void()> callback) {
    if (LevelViewHooks::Get().DoFocus) LevelViewHooks::Get().DoFocus(target, std::move(callback));
}

LevelInfo::LevelInfo() = default;
LevelInfo::~LevelInfo() = default;
// A level counts as a mini game when targetSceneName holds at least one character other than
// space, tab or line break; "" and "  " both give false. The HUD's Setup hides the title text for
// such levels.
bool LevelInfo::IsMiniGame() const {
    for (char c : targetSceneName)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return true;
    return false;
}

LevelItemPoint::LevelItemPoint() = default;
LevelItemPoint::~LevelItemPoint() = default;
void LevelItemPoint::Reflect(TypeInfo<LevelItemPoint>&) {}
void LevelItemPoint::OnPointerClick(PointerEventData&) {}
// Adds the point to the list that the HUD's Setup waits on, so the first point to be initialised
// lets the item bar be built.
void LevelItemPoint::Initialize() { LevelManager::RegisterItemPoint(this); }

TipItemEffectSubCell::TipItemEffectSubCell() = default;
TipItemEffectSubCell::~TipItemEffectSubCell() = default;
void TipItemEffectSubCell::Reflect(TypeInfo<TipItemEffectSubCell>&) {}
void TipItemEffectSubCell::Show(Transform* target) {
    // While one target is showing, further calls are ignored, even for another target. Stop has to
    // come first to switch over.
    if (isShowing_) return;
    isShowing_ = true;
    transStep_ = target;
}
// Clears only the flag; transStep_ keeps the last target until the next Show replaces it.
void TipItemEffectSubCell::Stop() { isShowing_ = false; }
void TipItemEffectSubCell::OnDisable() {}

}  // namespace tx
