/*
 * Keeps one current entry into a level and lets class-level calls reach it without a reference.
 * Init prepares the levels' saved state; EnterLevel then checks lock and stamina, replaces the
 * entry and hands control to it. Getters go through Latest and give neutral values when there is
 * no entry, while setters and the forwarded actions go through Current, which makes an idle one.
 * The state sits in a per-engine service, and the level list reads as empty until an asset has set
 * itself as the instance.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "base/GameConfig.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"
#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelItemPoint.h"
#include "level/LevelQuestionPoint.h"
#include "level/LevelScenes.h"
#include "level/LevelSession.h"
#include "level/LevelView.h"
#include "level/TipRequirementSetting.h"
#include "localisation/MLSID.h"
#include "messages/Notices.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Material.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveObject.h"
#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"

namespace tx {

namespace {

// What belongs to the manager rather than to one entry, per engine: the asset, the last
// entered level, the announcements, the latest entry and the entries ended this frame (kept
// until the next one, so that a flow that ended its own entry finishes its step on it).
struct LevelManagerState {
    explicit LevelManagerState(Engine& e) : engine(e) {}
    ~LevelManagerState() {
        // The entry ends before the subjects complete, so anything End may still announce goes out
        // ahead of the completion.
        if (session) session->End();
        onQuestionChange.OnCompleted();
        onStepChanged.OnCompleted();
    }

    Engine& engine;
    Ref<LevelManager> instance;
    // Null until Init has run, when the save key is blank, or when the saved value could not be
    // read; users of it must test it first.
    std::unique_ptr<SaveObject<std::string>> lastEnterLevel;
    Subject<Unit> onQuestionChange;
    Subject<Unit> onStepChanged;
    std::shared_ptr<LevelSession> session;
    std::vector<std::shared_ptr<LevelSession>> retired;
    // Numbers the entries. EnterLevel increments it before use, so the first real entry gets 1.
    std::uint64_t entries = 0;
};

LevelManagerState& S() { return Engine::Current().Service<LevelManagerState>(); }

// The latest entry, made idle when a property is set before any entry.
LevelSession& Current() {
    LevelManagerState& s = S();
    // The idle entry has no level, the number 0 and a zero countdown, so it cannot be confused
    // with a numbered entry from EnterLevel.
    if (!s.session) s.session = std::make_shared<LevelSession>(nullptr, 0, 0.0f);
    return *s.session;
}

// Unlike Current, this creates nothing, so merely reading a property leaves no idle entry behind.
LevelSession* Latest() { return S().session.get(); }

// Ends the latest entry; it is destroyed on the next frame.
void Retire() {
    LevelManagerState& s = S();
    if (!s.session) return;
    // End runs while the entry is still the latest one. The move below then leaves the session
    // pointer null, so Latest gives null until EnterLevel stores the new entry.
    s.session->End();
    s.retired.push_back(std::move(s.session));
    // Only the first entry retired since the last sweep books a new one. A second in the same
    // frame makes the size 2 and is cleared by the callback already waiting.
    if (s.retired.size() == 1) s.engine.NextFrame([] { S().retired.clear(); });
}

// Gives Levels something to return by reference when there is no manager; a temporary vector would
// dangle.
const std::vector<std::unique_ptr<LevelInfo>>& NoLevels() {
    static const std::vector<std::unique_ptr<LevelInfo>> none;
    return none;
}

// Drops references whose objects are gone and keeps the order of the rest. The result holds plain
// pointers, so use it at once rather than storing it.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.Get());
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The asset

LevelManager::LevelManager() : DataCollectionBase("LevelManager") {}
LevelManager::~LevelManager() {
    // At destruction the engine or its state may already be missing, so both lookups may give
    // null. The comparison leaves the instance alone if another manager has taken its place.
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* s = e->FindService<LevelManagerState>(); s && s->instance.Get() == this) s->instance.Reset();
    }
}

void LevelManager::Reflect(TypeInfo<LevelManager>& t) {
    t.Field("dataList", &LevelManager::dataList)
        .Field("LastLevelSaveKey", &LevelManager::LastLevelSaveKey)
        .Field("findingGameMat", &LevelManager::findingGameMat);
}

void LevelManager::Init() {
    LevelManagerState& s = S();
    // Set before the loop, so that anything reacting to an unlock published below can already
    // reach this list through Levels.
    s.instance = this;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        LevelInfo* level = dataList[i].get();
        if (!level) {
            Log::Error("LevelManager: entry " + std::to_string(i) + " of the level list is empty");
            continue;
        }
        // Must come before the bits are read or Unlock is called: until then they read as 0 and
        // nothing is written. An empty entry still uses up its number, so with entry 1 empty,
        // entry 2 becomes level 3.
        level->Initialize(static_cast<std::int32_t>(i + 1));
        LevelInfo* before = i > 0 ? dataList[i - 1].get() : nullptr;
        // The first level is always opened, and a later one if its predecessor is completed, which
        // also opens a level appended behind a finished list. The raw bit is tested because
        // Unlocked() is also true through the unlock-all statistic and would leave the bit
        // unwritten. Behind an empty entry a level keeps its saved state.
        if (i == 0 || (before && before->Completed() && !(level->StateBits() & LevelInfo::UNLOCK_MASK)))
            level->Unlock();
    }
    if (IsBlank(LastLevelSaveKey)) {
        Log::Error("LevelManager: LastLevelSaveKey is blank; the last entered level is not remembered");
        s.lastEnterLevel.reset();
    } else {
        try {
            // If reading throws, the assignment does not take place and the pointer keeps its
            // earlier value, so a failed read costs the remembered level but does not stop
            // start-up.
            s.lastEnterLevel = std::make_unique<SaveObject<std::string>>(LastLevelSaveKey, std::string(), true, 0);
        } catch (const std::exception& e) {
            Log::Error(std::string("LevelManager: the last entered level cannot be read: ") + e.what());
        }
    }
    // Collected in a second pass, so levels unlocked just above are included. Levels sharing a
    // template add its key once, in list order.
    std::vector<std::string> keys;
    for (const auto& level : dataList)
        if (level && level->Unlocked() && !level->IsMiniGame() && !IsBlank(level->MainTemplate.key))
            if (std::find(keys.begin(), keys.end(), level->MainTemplate.key) == keys.end())
                keys.push_back(level->MainTemplate.key);
    if (!keys.empty()) LevelScenes::Get().Prefetch(keys);
}

// ---------------------------------------------------------------------------------------------
// Properties

LevelManager* LevelManager::Instance() { return S().instance.Get(); }
void LevelManager::SetInstance(LevelManager* manager) { S().instance = manager; }
LevelSession* LevelManager::Session() { return Latest(); }
LevelInfo* LevelManager::CurrentLevel() {
    LevelSession* session = Latest();
    return session ? session->level.Get() : nullptr;
}
void LevelManager::SetCurrentLevel(LevelInfo* level) { Current().level = level; }
std::int32_t LevelManager::CurrentLevelQuestion() { return Latest() ? Latest()->question : 0; }
void LevelManager::SetCurrentLevelQuestion(std::int32_t question) { Current().question = question; }
std::int32_t LevelManager::CurrentLevelStep() { return Latest() ? Latest()->step : 0; }
void LevelManager::SetCurrentLevelStep(std::int32_t step) { Current().step = step; }
std::int32_t LevelManager::CurrentLevelMaxStep() { return Latest() ? Latest()->maxStep : 0; }
void LevelManager::SetCurrentLevelMaxStep(std::int32_t maxStep) { Current().maxStep = maxStep; }
// With no entry this gives the same value as a level that is still loading; test CurrentLevel to
// tell the two apart.
LevelState LevelManager::CurrentLevelState() { return Latest() ? Latest()->state : LevelState::EnteringScene; }
void LevelManager::SetCurrentLevelState(LevelState state) { Current().state = state; }
float LevelManager::Timer() { return Latest() ? Latest()->timer : 0; }
void LevelManager::SetTimer(float seconds) { Current().timer = seconds; }
std::string LevelManager::LastEnterLevel() {
    const auto& saved = S().lastEnterLevel;
    return saved ? saved->Value() : std::string();
}
Observable<Unit> LevelManager::OnQuestionChange() { return S().onQuestionChange.AsObservable(); }
Observable<Unit> LevelManager::OnStepChanged() { return S().onStepChanged.AsObservable(); }
void LevelManager::RaiseQuestionChange() { S().onQuestionChange.OnNext(Unit{}); }
void LevelManager::RaiseStepChanged() { S().onStepChanged.OnNext(Unit{}); }

// The reference points into the manager's own list and is valid only as long as that manager
// lives.
const std::vector<std::unique_ptr<LevelInfo>>& LevelManager::Levels() {
    LevelManager* manager = Instance();
    return manager ? manager->dataList : NoLevels();
}

// With duplicate IDs the first level in play order wins.
LevelInfo* LevelManager::FindLevel(const std::string& id) {
    for (const auto& level : Levels())
        if (level && level->ID == id) return level.get();
    return nullptr;
}

std::vector<LevelQuestionPoint*> LevelManager::QuestionPoints() {
    return Latest() ? Live(Latest()->questionPoints) : std::vector<LevelQuestionPoint*>{};
}
std::vector<LevelItemPoint*> LevelManager::ItemPointList() {
    return Latest() ? Live(Latest()->itemPoints) : std::vector<LevelItemPoint*>{};
}
LevelFeaturePoint* LevelManager::FeaturePoint(std::int32_t featureIndex) {
    LevelSession* session = Latest();
    if (!session) return nullptr;
    // Looked up with find because indexing the map would insert an empty entry for each unknown
    // number. A known number can still give null once its object is gone.
    auto it = session->featurePoints.find(featureIndex);
    return it == session->featurePoints.end() ? nullptr : it->second.Get();
}
LevelFeatureScript* LevelManager::FeatureRoot(std::int32_t featureIndex) {
    LevelSession* session = Latest();
    if (!session) return nullptr;
    auto it = session->featureRoots.find(featureIndex);
    return it == session->featureRoots.end() ? nullptr : it->second.Get();
}
std::vector<TipRequirementSetting*> LevelManager::TipRequirementPoints() {
    return Latest() ? Live(Latest()->tipRequirements) : std::vector<TipRequirementSetting*>{};
}
Transform* LevelManager::TipTarget() { return Latest() ? Latest()->tipTarget.Get() : nullptr; }
TimelinePlayer* LevelManager::FinishAnim() { return Latest() ? Latest()->finishAnim.Get() : nullptr; }
bool LevelManager::TimerRunning() { return Latest() && Latest()->TimerRunning(); }

// ---------------------------------------------------------------------------------------------
// Entering a level

void LevelManager::EnterLevel(LevelInfo* level, bool /*getCollectionOnly*/) {
    if (!level) {
        Log::Error("EnterLevel: no level given");
        return;
    }
    // The notice continuations below run later, when the level may be gone; the reference then
    // reads empty and they do nothing with it.
    Ref<LevelInfo> target = level;
    if (!level->Unlocked()) {
        // Shared between runs of the continuation, so each run can see whether the statistic has
        // moved since the last. Say the threshold is 3 and the count starts at 0: a run that finds
        // 1 stores it and leaves the notice open, a later run that still finds 1 unlocks just this
        // level, and a run that finds 3 opens them all.
        auto remembered = std::make_shared<std::int32_t>(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel));
        Notices::Open(Notices::kLockedLevel, [target, remembered] {
            const std::int32_t all = StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel);
            if (StatsThreshold::AllLevelsUnlocked()) {
                Notices::Close([target] {
                    // This only refreshes the views. The level's own bit is written by the Unlock
                    // call further down, once the repeated EnterLevel passes the lock test.
                    UnlockAllLevel();
                    if (target) EnterLevel(target.Get());
                });
            } else if (all != *remembered) {
                *remembered = all;
            } else {
                Notices::Close([target] {
                    if (!target) return;
                    // Sets the bit first, otherwise the repeated EnterLevel would meet the lock
                    // again and reopen the notice. The stamina check still applies to that second
                    // run.
                    target->Unlock();
                    EnterLevel(target.Get());
                });
            }
        });
        return;
    }
    // Both values are computed on each call, not captured, because the stamina continuation runs
    // later, when infinite stamina may have begun. Without a loaded config, the cost is the
    // default of a fresh GameConfig.
    const auto infinite = [] { return StatsThreshold::InfinityStaminaActive(); };
    const auto cost = [] {
        GameConfig* config = GameConfig::Current();
        return config ? config->LevelStaminaCost : GameConfig().LevelStaminaCost;
    };
    // A completed level is entered free of charge. With a cost of 5 and 3 stamina the notice
    // opens; once stamina reaches 5 its continuation closes it and enters again, and that second
    // run does the charging.
    if (!level->Completed() && !infinite()) {
        if (StatsManager::GetIntStatsCount(StatsType::Stamina) < cost()) {
            Notices::Open(Notices::kStamina, [target, infinite, cost] {
                if (!infinite() && StatsManager::GetIntStatsCount(StatsType::Stamina) < cost()) return;
                Notices::Close([target] {
                    if (target) EnterLevel(target.Get());
                });
            });
            return;
        }
        // Nothing below returns early, so stamina is taken only for an entry that goes on to
        // begin.
        StatsManager::ChangeIntStatsValue(StatsType::Stamina, -cost(), kStaminaPlace);
    }

    LevelManagerState& s = S();
    // Makes the unlock permanent for a level that was open only through the unlock-all statistic.
    level->Unlock();
    // The level and the countdown must be read before Retire, after which CurrentLevel gives null
    // and Timer gives 0. The countdown value is carried into the new entry.
    Ref<LevelInfo> lastLevel = CurrentLevel();
    const float timer = Timer();
    Retire();
    s.session = std::make_shared<LevelSession>(level, ++s.entries, timer);
    GameSounds::Get().PlayEffectSound(SoundIds::LevelEntered);

    Log::Info("LevelManager: entering " + level->ID + " (stamina " +
              std::to_string(StatsManager::GetIntStatsCount(StatsType::Stamina)) + ")");
    level->Load();
    if (s.lastEnterLevel) s.lastEnterLevel->SetValue(level->ID, true);
    level->MarkAsPlayed();

    // Comes after the new entry is stored, so class-level calls made from inside Enter reach this
    // entry. On a replay, lastLevel is the same record as the level being entered.
    s.session->Enter(lastLevel);

    const auto& levels = Levels();
    // Index counts from 1, so used as a position it points at the following level: level 3 sits at
    // position 2, and position 3 holds level 4. An Index of 0 means the level was not initialised,
    // and nothing is fetched.
    const std::size_t next = static_cast<std::size_t>(std::max(0, level->Index()));
    if (level->Index() > 0 && next < levels.size() && levels[next] && !levels[next]->IsMiniGame() &&
        !IsBlank(levels[next]->MainTemplate.key))
        LevelScenes::Get().Prefetch({levels[next]->MainTemplate.key});
}

// ---------------------------------------------------------------------------------------------
// Forwarders to the current entry

void LevelManager::SceneReady() { Current().SceneReady(); }
// The forwarders here use Current, so a call made before any entry reaches an idle one with no
// level instead of a null pointer.
void LevelManager::gameStart(Unit) { Current().GameStart(); }
void LevelManager::SpGameStart() { Current().SpGameStart(); }

void LevelManager::RegisterQuestionPoint(LevelQuestionPoint* point) {
    Current().RegisterQuestionPoint(point, Instance());
}
void LevelManager::RegisterFeatureRoot(LevelFeatureScript* root) { Current().RegisterFeatureRoot(root); }
void LevelManager::RegisterFeaturePoint(LevelFeaturePoint* point) { Current().RegisterFeaturePoint(point); }
void LevelManager::RegisterTipRequirementPoint(TipRequirementSetting* setting) {
    Current().RegisterTipRequirementPoint(setting);
}
void LevelManager::RegisterItemPoint(LevelItemPoint* point) { Current().RegisterItemPoint(point); }
void LevelManager::RegisterFinishAnim(TimelinePlayer* player) { Current().RegisterFinishAnim(player); }

void LevelManager::LevelQuestionPointClick(LevelQuestionPoint* point, PointerEventData* pointerData, bool isError,
                                           bool hidden) {
    Current().QuestionPointClick(point, pointerData, isError, hidden);
}
void LevelManager::LevelFeaturePointClick(LevelFeaturePoint* point, PointerEventData* pointerData) {
    Current().FeaturePointClick(point, pointerData);
}
bool LevelManager::ActionPointClickCheck(Transform* target, PointerEventData* pointerData) {
    return Current().ActionPointClickCheck(target, pointerData);
}
void LevelManager::MainAreaClick(PointerEventData* pointerData) { Current().MainAreaClick(pointerData); }
void LevelManager::OnItemCollect(Component* targetCell, Vector3 worldPosition, LevelItemPoint* itemPoint) {
    Current().ItemCollect(targetCell, worldPosition, itemPoint);
}
void LevelManager::MagnifierClick(PointerEventData* pointerData) { Current().MagnifierClick(pointerData); }

void LevelManager::showError(PointerEventData* pointerData, std::function<void()> callback) {
    // The callback follows as soon as ShowError returns; it does not wait for any effect that call
    // may have started.
    Current().ShowError(pointerData);
    if (callback) callback();
}

void LevelManager::TipButtonClick() { Current().TipButtonClick(); }
void LevelManager::showTip(Transform* target, bool inFeature) { Current().ShowTip(target, inFeature); }
LevelQuestionPoint* LevelManager::TipCandidate() { return Latest() ? Latest()->TipCandidate() : nullptr; }

void LevelManager::stepFinish() { Current().StepFinish(); }
void LevelManager::SkipStage() { Current().SkipStage(); }
void LevelManager::LevelFinish() { Current().Finish(); }
void LevelManager::LevelFail(LevelFailure why) { Current().Fail(why); }
void LevelManager::AddTimer(float seconds) { Current().AddTimer(seconds); }
void LevelManager::StopTimer() {
    // Uses Latest because without an entry there is no countdown to stop, and no idle entry needs
    // making.
    if (LevelSession* session = Latest()) session->StopTimer();
}
Task<void> LevelManager::showUI() { return Current().ShowUI(); }
void LevelManager::hideUI() { Current().HideUI(); }

// ---------------------------------------------------------------------------------------------
// Taps: what lies under the pointer

bool LevelManager::CheckRaycastHit(PointerEventData* pointerData, GameObject* target) {
    if (!pointerData || !target) return false;
    // Searches the whole stack under the pointer, so a target covered by something else still
    // counts. The object itself must be hit; a hit reported on its child does not match.
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(pointerData->position))
        if (hit.Object() == target) return true;
    return false;
}

void LevelManager::passRaycastBehind(PointerEventData* pointerData, GameObject* target) {
    if (!pointerData || !target) return;
    LevelSession::HandOnBehind(EventSystem::Get().RaycastAll(pointerData->position), *pointerData, target);
}

bool LevelManager::CheckValidClick(PointerEventData* pointerData) {
    // If the viewport is null, CheckRaycastHit returns false, so the tap is judged invalid.
    return CheckRaycastHit(pointerData, LevelView::Picture().Viewport());
}

// ---------------------------------------------------------------------------------------------
// Hints

TipRequirement LevelManager::getTipRequirementPoint(TipRequirement tipInfo) {
    // Follows unmet prerequisites from target to target and stops at the first one with no setting
    // or with its requirement met. If A needs B and B needs A, both are recorded, the second visit
    // to A is logged, and A is returned; without this list the loop would not end.
    std::vector<GameObject*> seen;
    while (GameObject* target = tipInfo.target.Get()) {
        TipRequirementSetting* setting = target->GetComponent<TipRequirementSetting>();
        if (!setting || setting->RequirementMeet()) break;
        if (std::find(seen.begin(), seen.end(), target) != seen.end()) {
            const std::string level = Latest() ? Latest()->LevelName() : std::string("The level");
            Log::Error(level + ": the hint prerequisites of \"" + target->Name() + "\" loop back on themselves");
            break;
        }
        seen.push_back(target);
        std::optional<TipRequirement> next = setting->GetFirstUnmeetRequirement();
        // The requirement is unmet but names no further step, so the hint stays on the current
        // target.
        if (!next) break;
        tipInfo = *next;
    }
    return tipInfo;
}

// ---------------------------------------------------------------------------------------------
// Forwarders to the view

namespace {

// Both parameters are taken by value so that they live in the coroutine after the caller has
// returned. A standard exception from the step is logged and the callback still runs, so a caller
// waiting for it is not left hanging.
Task<void> ThenCall(Task<void> task, std::function<void()> callback) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        Log::Error(std::string("Level view step failed: ") + e.what());
    }
    if (callback) callback();
}

// A view step asked for from outside the rules (a timeline's focus clip): the current entry's
// while it runs, else on its own.
void RunViewStep(Task<void> step) {
    LevelSession* session = Latest();
    // An ended entry remains the latest after the player leaves the level, so testing for null
    // alone would hand the step to a finished entry.
    if (session && !session->Ended())
        session->Run(std::move(step));
    else
        Tasks::Start(std::move(step));
}

}  // namespace

void LevelManager::DoFocus(Transform* target, std::function<void()> callback) {
    RunViewStep(ThenCall(LevelView::Picture().DoFocus(target), std::move(callback)));
}

void LevelManager::ShowFeature(LevelQuestionPoint* point, std::function<void()> callback) {
    RunViewStep(ThenCall(LevelView::Picture().ShowFeature(point), std::move(callback)));
}

// The index is a position, one less than the number in the point's name: the text for "P3" is
// entry 2.
std::string LevelManager::GetFeatureText(bool isError, std::int32_t index) {
    LevelInfo* level = CurrentLevel();
    if (!level) return {};
    const std::vector<MLSID>& texts = isError ? level->ErrorPointText : level->CorrectPointText;
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) {
        Log::Error("Level \"" + level->ID + "\": " + (isError ? "ErrorPointText" : "CorrectPointText") +
                   " has no entry " + std::to_string(index) + " (it has " + std::to_string(texts.size()) + ")");
        return {};
    }
    return texts[static_cast<std::size_t>(index)].ToLocalizeString();
}

// ---------------------------------------------------------------------------------------------
// Next level and replay

LevelInfo* LevelManager::NextLevel() {
    LevelInfo* current = CurrentLevel();
    // An uninitialised level has Index 0, which would make the search below start at the first
    // level.
    if (!current || current->Index() <= 0) return nullptr;
    const auto& levels = Levels();
    const std::int64_t now = static_cast<std::int64_t>(std::floor(StatsManager::Now().ToUnixSeconds()));
    // Index is already the position after the current level. Levels whose unlock time lies ahead
    // are skipped, not waited for: from level 2, with level 3 dated in the future and level 4 at
    // 0, the result is level 4. The lock bit is not tested here; EnterLevel deals with it.
    for (std::size_t i = static_cast<std::size_t>(current->Index()); i < levels.size(); ++i)
        if (levels[i] && levels[i]->unlockTimeTick <= now) return levels[i].get();
    return nullptr;
}

bool LevelManager::HasNextLevel() { return NextLevel() != nullptr; }

bool LevelManager::NextLevelPlayed() {
    LevelInfo* next = NextLevel();
    // Tests completion, not the played bit: a next level that was entered but not finished gives
    // false.
    return next && next->Completed();
}

void LevelManager::ToNextLevel() {
    LevelInfo* next = NextLevel();
    LevelInfo* current = CurrentLevel();
    if (!next || !current) return;
    const LevelState state = CurrentLevelState();
    // A picture level may be left this way only while a question is pending or after it has
    // finished. Mini-game levels are exempt because they stay in EnteringScene during play and
    // would otherwise be refused.
    if (!current->IsMiniGame() && state != LevelState::QuestionPending && state != LevelState::Finish) return;
    // Written before EnterLevel, so the mark remains even if a lock or stamina notice then holds
    // up the move.
    current->MarkNext();
    EnterLevel(next);
}

void LevelManager::ReplayLevel() {
    LevelInfo* current = CurrentLevel();
    if (!current) return;
    current->MarkContinue();
    // Goes through the full entry again: a level not yet completed costs stamina once more unless
    // infinite stamina is active.
    EnterLevel(current);
}

void LevelManager::UnlockAllLevel() {
    // Writes no unlock bits. Refresh only makes the views re-read Unlocked, which answers true for
    // each level once the statistic has reached its maximum.
    for (const auto& level : Levels())
        if (level) level->Refresh();
}

}  // namespace tx
