#include "level/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <optional>

#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelItemPoint.h"
#include "level/LevelQuestionPoint.h"
#include "level/LevelServices.h"
#include "level/LevelViewHooks.h"
#include "level/TipRequirementSetting.h"
#include "localisation/MLSID.h"
#include "nodes/NodeController.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "save/SaveObject.h"
#include "stats/ErrorCounterScript.h"
#include "stats/StatsManager.h"
#include "base/GameConfig.h"
#include "base/SoundIds.h"
#include "messages/Notices.h"
#include "panels/PanelServices.h"

namespace tx {

namespace {


// The class-level state of the level manager, one per engine.
struct LevelManagerState {
    explicit LevelManagerState(Engine& e) : engine(e) {}
    ~LevelManagerState() {
        if (ticker) engine.Cancel(ticker);
        onQuestionChange.OnCompleted();
        onStepChanged.OnCompleted();
    }

    Engine& engine;
    Ref<LevelManager> instance;
    Ref<LevelInfo> currentLevel;
    std::int32_t question = 0;
    std::int32_t step = 0;
    std::int32_t maxStep = 0;
    LevelState state = LevelState::EnteringScene;
    float timer = 0;
    Subject<Unit> onQuestionChange;
    Subject<Unit> onStepChanged;

    std::vector<Ref<LevelQuestionPoint>> questionPoints;  // a set in registration order
    std::vector<Ref<TipRequirementSetting>> tipRequirements;
    std::vector<Ref<LevelItemPoint>> itemPoints;
    std::map<std::int32_t, Ref<LevelFeatureScript>> featureRoots;
    std::map<std::int32_t, Ref<LevelFeaturePoint>> featurePoints;
    Ref<Transform> tipTarget;
    Ref<TimelinePlayer> finishAnim;
    std::unique_ptr<SaveObject<std::string>> lastEnterLevel;
    CallbackId ticker = 0;
    // Counts the entries into levels; a flow of an earlier entry stops at its next step.
    std::uint64_t entry = 0;
};

LevelManagerState& S() { return Engine::Current().Service<LevelManagerState>(); }

const std::vector<std::unique_ptr<LevelInfo>>& NoLevels() {
    static const std::vector<std::unique_ptr<LevelInfo>> none;
    return none;
}

std::string LevelName() {
    LevelInfo* level = S().currentLevel.Get();
    return level ? "Level \"" + level->ID + "\"" : std::string("The level");
}

std::int32_t CountOfQuestion(std::int32_t question) {
    std::int32_t count = 0;
    for (const auto& point : S().questionPoints)
        if (point && point->TargetQuestion == question) ++count;
    return count;
}

void RemoveQuestionPoint(LevelQuestionPoint* point) {
    auto& points = S().questionPoints;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [point](const Ref<LevelQuestionPoint>& p) { return !p || p.Get() == point; }),
                 points.end());
}

// Runs a task now; the flag turns true when it has ended (also with an error, which is logged).
Task<void> RunAndFlag(Task<void> task, std::shared_ptr<bool> done) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        Log::Error(std::string("Level view step failed: ") + e.what());
    }
    *done = true;
}

std::shared_ptr<bool> StartFlagged(const LevelViewHooks::TaskHook& hook) {
    auto done = std::make_shared<bool>(false);
    if (!hook) {
        *done = true;
        return done;
    }
    Tasks::Start(RunAndFlag(hook(), done));
    return done;
}

Task<void> AwaitHook(const LevelViewHooks::TaskHook& hook) {
    auto done = StartFlagged(hook);
    if (!*done) {
        Observable<Unit> until = Tasks::WaitUntil([done] { return *done; });
        co_await until;
    }
}

// Counter at its maximum; a missing or zero maximum (no statistics table) never is.
bool AtMaximum(StatsType counter, StatsType maximum) {
    const std::int32_t max = StatsManager::GetIntStatsCount(maximum);
    return max > 0 && StatsManager::GetIntStatsCount(counter) >= max;
}

bool Stale(std::uint64_t entry) { return S().entry != entry; }

// A node controller on the point's object whose run is not complete.
bool NodeRunIncomplete(Component* point) {
    NodeController* controller = point->GetComponent<NodeController>();
    return controller && !controller->IsComplete();
}

void DisableCollider(Component* point) {
    for (Collider2D* collider : point->GetGameObject()->GetComponents<Collider2D>()) collider->SetEnabled(false);
}

// The caption of an item level's point: the text between the first and the second "-".
std::optional<std::string> ItemCaption(const std::string& name) {
    const auto first = name.find('-');
    if (first == std::string::npos) return std::nullopt;
    const auto second = name.find('-', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

Task<void> EnterLevelFlow(std::uint64_t entry, Ref<LevelInfo> level, Ref<LevelInfo> lastLevel);
Task<void> SceneReadyFlow(std::uint64_t entry, Ref<LevelInfo> level);
Task<void> GameStartFlow(std::uint64_t entry);
Task<void> StepFinishFlow(std::uint64_t entry);
Task<void> LevelFinishFlow();
Task<void> ItemCollectFlow(std::uint64_t entry, Ref<Component> cell, Vector3 position, Ref<LevelItemPoint> item);
Task<void> FeatureOpenFlow(std::uint64_t entry, Ref<LevelFeatureScript> root, Vector3 position);
Task<void> SpGameStartFlow(std::uint64_t entry);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The asset

LevelManager::LevelManager() : DataCollectionBase("LevelManager") {}
LevelManager::~LevelManager() {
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
    s.instance = this;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        LevelInfo* level = dataList[i].get();
        if (!level) {
            Log::Error("LevelManager: entry " + std::to_string(i) + " of the level list is empty");
            continue;
        }
        level->Initialize(static_cast<std::int32_t>(i + 1));
        LevelInfo* before = i > 0 ? dataList[i - 1].get() : nullptr;
        if (i == 0 || (before && before->Completed() && !(level->StateBits() & LevelInfo::UNLOCK_MASK))) level->Unlock();
    }
    if (IsBlank(LastLevelSaveKey)) {
        Log::Error("LevelManager: LastLevelSaveKey is blank; the last entered level is not remembered");
        s.lastEnterLevel.reset();
    } else {
        try {
            s.lastEnterLevel = std::make_unique<SaveObject<std::string>>(LastLevelSaveKey, std::string(), true, 0);
        } catch (const std::exception& e) {
            Log::Error(std::string("LevelManager: the last entered level cannot be read: ") + e.what());
        }
    }
    // The level's flags for the notice panel's hint and answer rows.
    PanelServices& panel = PanelServices::Get();
    panel.tipUnlocked = [] { LevelInfo* l = CurrentLevel(); return l && l->TipUnlock(); };
    panel.answerUnlocked = [] { LevelInfo* l = CurrentLevel(); return l && l->AnswerUnlock(); };
    panel.markTipUnlock = [] { if (LevelInfo* l = CurrentLevel()) l->MarkTipUnlock(); };
    panel.markAnswerUnlock = [] { if (LevelInfo* l = CurrentLevel()) l->MarkAnswerUnlock(); };

    std::vector<std::string> keys;
    for (const auto& level : dataList)
        if (level && level->Unlocked() && !level->IsMiniGame() && !IsBlank(level->MainTemplate.key))
            if (std::find(keys.begin(), keys.end(), level->MainTemplate.key) == keys.end())
                keys.push_back(level->MainTemplate.key);
    if (!keys.empty()) LevelServices::Prefetch(keys);
}

// ---------------------------------------------------------------------------------------------
// Properties

LevelManager* LevelManager::Instance() { return S().instance.Get(); }
void LevelManager::SetInstance(LevelManager* manager) { S().instance = manager; }
LevelInfo* LevelManager::CurrentLevel() { return S().currentLevel.Get(); }
void LevelManager::SetCurrentLevel(LevelInfo* level) { S().currentLevel = level; }
std::int32_t LevelManager::CurrentLevelQuestion() { return S().question; }
void LevelManager::SetCurrentLevelQuestion(std::int32_t question) { S().question = question; }
std::int32_t LevelManager::CurrentLevelStep() { return S().step; }
void LevelManager::SetCurrentLevelStep(std::int32_t step) { S().step = step; }
std::int32_t LevelManager::CurrentLevelMaxStep() { return S().maxStep; }
void LevelManager::SetCurrentLevelMaxStep(std::int32_t maxStep) { S().maxStep = maxStep; }
LevelState LevelManager::CurrentLevelState() { return S().state; }
void LevelManager::SetCurrentLevelState(LevelState state) { S().state = state; }
float LevelManager::Timer() { return S().timer; }
void LevelManager::SetTimer(float seconds) { S().timer = seconds; }
std::string LevelManager::LastEnterLevel() {
    const auto& saved = S().lastEnterLevel;
    return saved ? saved->Value() : std::string();
}
Observable<Unit> LevelManager::OnQuestionChange() { return S().onQuestionChange.AsObservable(); }
Observable<Unit> LevelManager::OnStepChanged() { return S().onStepChanged.AsObservable(); }

const std::vector<std::unique_ptr<LevelInfo>>& LevelManager::Levels() {
    LevelManager* manager = Instance();
    return manager ? manager->dataList : NoLevels();
}

LevelInfo* LevelManager::FindLevel(const std::string& id) {
    for (const auto& level : Levels())
        if (level && level->ID == id) return level.get();
    return nullptr;
}

std::vector<LevelQuestionPoint*> LevelManager::QuestionPoints() {
    std::vector<LevelQuestionPoint*> out;
    for (const auto& p : S().questionPoints)
        if (p) out.push_back(p.Get());
    return out;
}
std::vector<LevelItemPoint*> LevelManager::ItemPointList() {
    std::vector<LevelItemPoint*> out;
    for (const auto& p : S().itemPoints)
        if (p) out.push_back(p.Get());
    return out;
}
LevelFeaturePoint* LevelManager::FeaturePoint(std::int32_t featureIndex) {
    auto it = S().featurePoints.find(featureIndex);
    return it == S().featurePoints.end() ? nullptr : it->second.Get();
}
LevelFeatureScript* LevelManager::FeatureRoot(std::int32_t featureIndex) {
    auto it = S().featureRoots.find(featureIndex);
    return it == S().featureRoots.end() ? nullptr : it->second.Get();
}
std::vector<TipRequirementSetting*> LevelManager::TipRequirementPoints() {
    std::vector<TipRequirementSetting*> out;
    for (const auto& p : S().tipRequirements)
        if (p) out.push_back(p.Get());
    return out;
}
Transform* LevelManager::TipTarget() { return S().tipTarget.Get(); }
TimelinePlayer* LevelManager::FinishAnim() { return S().finishAnim.Get(); }
bool LevelManager::TimerRunning() { return S().ticker != 0; }

// ---------------------------------------------------------------------------------------------
// Entering a level

void LevelManager::EnterLevel(LevelInfo* level, bool /*getCollectionOnly*/) {
    if (!level) {
        Log::Error("EnterLevel: no level given");
        return;
    }
    Ref<LevelInfo> target = level;
    if (!level->Unlocked()) {
        auto remembered = std::make_shared<std::int32_t>(StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel));
        Notices::Open(Notices::kLockedLevel, [target, remembered] {
            const std::int32_t all = StatsManager::GetIntStatsCount(StatsType::UnlockAllLevel);
            if (AtMaximum(StatsType::UnlockAllLevel, StatsType::UnlockAllLevelMax)) {
                Notices::Close([target] {
                    UnlockAllLevel();
                    if (target) EnterLevel(target.Get());
                });
            } else if (all != *remembered) {
                *remembered = all;
            } else {
                Notices::Close([target] {
                    if (!target) return;
                    target->Unlock();
                    EnterLevel(target.Get());
                });
            }
        });
        return;
    }
    const auto infinite = [] { return AtMaximum(StatsType::InfinityStamina, StatsType::InfinityStaminaMax); };
    const auto cost = [] {
        GameConfig* config = GameConfig::Current();
        return config ? config->LevelStaminaCost : GameConfig().LevelStaminaCost;
    };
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
        StatsManager::ChangeIntStatsValue(StatsType::Stamina, -cost(), kStaminaPlace);
    }

    LevelManagerState& s = S();
    level->Unlock();
    Ref<LevelInfo> lastLevel = s.currentLevel;
    s.currentLevel = level;
    LevelServices::PlayEffectSound(SoundIds::LevelEntered);
    s.questionPoints.clear();
    s.featureRoots.clear();
    s.featurePoints.clear();
    s.itemPoints.clear();
    s.tipRequirements.clear();
    s.state = LevelState::EnteringScene;
    s.question = s.step = s.maxStep = 0;
    const std::uint64_t entry = ++s.entry;

    Log::Info("LevelManager: entering " + level->ID + " (stamina " +
              std::to_string(StatsManager::GetIntStatsCount(StatsType::Stamina)) + ")");
    level->Load();
    if (s.lastEnterLevel) s.lastEnterLevel->SetValue(level->ID, true);
    level->MarkAsPlayed();

    Tasks::Start(EnterLevelFlow(entry, target, lastLevel));

    const auto& levels = Levels();
    const std::size_t next = static_cast<std::size_t>(std::max(0, level->Index()));
    if (level->Index() > 0 && next < levels.size() && levels[next] && !levels[next]->IsMiniGame() &&
        !IsBlank(levels[next]->MainTemplate.key))
        LevelServices::Prefetch({levels[next]->MainTemplate.key});
}

namespace {

Task<void> EnterLevelFlow(std::uint64_t entry, Ref<LevelInfo> level, Ref<LevelInfo> lastLevel) {
    auto covered = std::make_shared<bool>(false);
    LevelServices::ShowTransition(Color{0, 0, 0, 1}, LevelManager::kTransitionSeconds, [covered] { *covered = true; });
    if (!*covered) {
        Observable<Unit> until = Tasks::WaitUntil([covered] { return *covered; });
        co_await until;
    }
    if (Stale(entry) || !level) co_return;
    if (level->IsMiniGame())
        LevelServices::EnterScene(level->targetSceneName);
    else if (level->isItemLevel)
        LevelServices::EnterScene(LevelManager::kItemLevelScene);
    else
        LevelServices::EnterLevelScene();
    if (lastLevel && lastLevel.Get() != level.Get()) lastLevel->Release();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start of play

void LevelManager::SceneReady() {
    LevelManagerState& s = S();
    s.state = LevelState::WaitForInstantiate;
    Tasks::Start(SceneReadyFlow(s.entry, s.currentLevel));
}

void LevelManager::gameStart(Unit) { Tasks::Start(GameStartFlow(S().entry)); }

namespace {

Task<void> SceneReadyFlow(std::uint64_t entry, Ref<LevelInfo> level) {
    if (!level) {
        Log::Error("The level scene is ready, but no level is being entered");
        co_return;
    }
    GameObject* picture = nullptr;
    try {
        picture = co_await level->MainTemplate.LoadTemplate();
    } catch (const std::exception& e) {
        Log::Error("Level \"" + level->ID + "\": " + e.what());
    }
    if (!picture) Log::Error("Level \"" + level->ID + "\": its picture \"" + level->MainTemplate.key + "\" did not load");
    co_await Tasks::NextFrame();
    if (Stale(entry)) co_return;
    LevelManager::gameStart();
}

Task<void> GameStartFlow(std::uint64_t entry) {
    co_await AwaitHook(LevelViewHooks::Get().InstantiateLevel);
    if (Stale(entry)) co_return;
    co_await Tasks::NextFrame();
    if (Stale(entry)) co_return;
    LevelManagerState& s = S();
    LevelManager::StopTimer();
    LevelInfo* level = s.currentLevel.Get();
    s.timer = level ? level->TimeLimit : 0;
    s.question = 1;
    s.maxStep = CountOfQuestion(1);
    s.step = 0;
    try {
        co_await LevelServices::HideTransition();
    } catch (const std::exception& e) {
        Log::Error(std::string("Hiding the transition failed: ") + e.what());
    }
    if (Stale(entry)) co_return;
    LevelServices::ShowBanner(LevelManager::kBannerPlace);
    S().onQuestionChange.OnNext(Unit{});
    S().onStepChanged.OnNext(Unit{});
    co_await LevelManager::showUI();
    if (Stale(entry)) co_return;
    S().state = LevelState::QuestionPending;
    level = S().currentLevel.Get();
    if (level) Log::Info("LevelManager: " + level->ID + " in play");
    LevelManager::AddTimer(level ? level->TimeLimit : 0);
}

}  // namespace

Task<void> LevelManager::showUI() {
    S().onQuestionChange.OnNext(Unit{});
    LevelViewHooks& hooks = LevelViewHooks::Get();
    auto title = StartFlagged(hooks.ShowTitle);
    auto button = StartFlagged(hooks.ShowTipButton);
    if (!*title || !*button) {
        Observable<Unit> until = Tasks::WaitUntil([title, button] { return *title && *button; });
        co_await until;
    }
}

void LevelManager::hideUI() {
    LevelViewHooks& hooks = LevelViewHooks::Get();
    if (hooks.HideTitle) hooks.HideTitle();
    if (hooks.HideTipButton) hooks.HideTipButton();
    if (hooks.HideErrorCounter)
        hooks.HideErrorCounter();
    else if (ErrorCounterScript* counter = ErrorCounterScript::Instance())
        counter->Hide();
}

void LevelManager::SpGameStart() { Tasks::Start(SpGameStartFlow(S().entry)); }

namespace {

Task<void> SpGameStartFlow(std::uint64_t entry) {
    try {
        co_await LevelServices::HideTransition();
    } catch (const std::exception& e) {
        Log::Error(std::string("Hiding the transition failed: ") + e.what());
    }
    if (Stale(entry)) co_return;
    co_await AwaitHook(LevelViewHooks::Get().ShowTitle);
    if (Stale(entry)) co_return;
    co_await AwaitHook(LevelViewHooks::Get().ShowTipButton);
    if (Stale(entry)) co_return;
    LevelInfo* level = S().currentLevel.Get();
    if (level && level->TimeLimit > 0) LevelManager::AddTimer(level->TimeLimit);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration

void LevelManager::RegisterQuestionPoint(LevelQuestionPoint* point) {
    LevelManagerState& s = S();
    if (!point || s.state == LevelState::Finish || point->IsErrorPoint) return;
    const bool known = std::any_of(s.questionPoints.begin(), s.questionPoints.end(),
                                   [point](const Ref<LevelQuestionPoint>& p) { return p.Get() == point; });
    if (!known) s.questionPoints.emplace_back(point);
    LevelInfo* level = s.currentLevel.Get();
    if (level && level->isFindingLevel) {
        LevelManager* manager = Instance();
        if (manager && manager->findingGameMat)
            point->SetAsFindingGameQuestionPoint(*manager->findingGameMat);
        else
            Log::Error(LevelName() + ": no finding material is configured for the point \"" +
                       point->GetGameObject()->Name() + "\"");
    }
}

void LevelManager::RegisterFeatureRoot(LevelFeatureScript* root) {
    LevelManagerState& s = S();
    if (!root || s.state == LevelState::Finish) return;
    auto [it, added] = s.featureRoots.try_emplace(root->FeatureIndex, root);
    if (!added && it->second && it->second.Get() != root)
        Log::Error(LevelName() + ": the close-ups \"" + it->second->GetGameObject()->Name() + "\" and \"" +
                   root->GetGameObject()->Name() + "\" share the index " + std::to_string(root->FeatureIndex) +
                   "; the first is kept");
    else
        it->second = root;
}

void LevelManager::RegisterFeaturePoint(LevelFeaturePoint* point) {
    LevelManagerState& s = S();
    if (!point || s.state == LevelState::Finish) return;
    auto [it, added] = s.featurePoints.try_emplace(point->FeatureIndex, point);
    if (!added && it->second && it->second.Get() != point)
        Log::Error(LevelName() + ": the feature points \"" + it->second->GetGameObject()->Name() + "\" and \"" +
                   point->GetGameObject()->Name() + "\" share the index " + std::to_string(point->FeatureIndex) +
                   "; the first is kept");
    else
        it->second = point;
}

void LevelManager::RegisterTipRequirementPoint(TipRequirementSetting* setting) {
    LevelManagerState& s = S();
    if (!setting || s.state == LevelState::Finish) return;
    s.tipRequirements.emplace_back(setting);
}

void LevelManager::RegisterItemPoint(LevelItemPoint* point) {
    LevelManagerState& s = S();
    if (!point || s.state == LevelState::Finish) return;
    s.itemPoints.emplace_back(point);
}

void LevelManager::RegisterFinishAnim(TimelinePlayer* player) {
    LevelManagerState& s = S();
    if (s.state == LevelState::Finish) return;
    s.finishAnim = player;
}

// ---------------------------------------------------------------------------------------------
// Taps

bool LevelManager::CheckRaycastHit(PointerEventData* pointerData, GameObject* target) {
    if (!pointerData || !target) return false;
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(pointerData->position))
        if (hit.Object() == target) return true;
    return false;
}

void LevelManager::passRaycastBehind(PointerEventData* pointerData, GameObject* target) {
    if (!pointerData || !target) return;
    bool passed = false;
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(pointerData->position)) {
        GameObject* object = hit.Object();
        if (!object) continue;
        if (object == target) {
            passed = true;
            continue;
        }
        if (!passed) continue;
        EventSystem::ExecuteClick(object, *pointerData);
        return;
    }
}

bool LevelManager::CheckValidClick(PointerEventData* pointerData) {
    auto& hook = LevelViewHooks::Get().CheckValidClick;
    return hook ? hook(pointerData) : false;
}

void LevelManager::showError(PointerEventData*, std::function<void()> callback) {
    LevelManagerState& s = S();
    s.state = LevelState::WrongClick;
    LevelServices::FailureVibration();
    LevelServices::PlayEffectSound(SoundIds::WrongTap);
    s.state = LevelState::QuestionPending;
    if (callback) callback();
}

void LevelManager::MainAreaClick(PointerEventData* pointerData) {
    if (S().state == LevelState::QuestionPending) showError(pointerData);
}

namespace {

void HideTipHook() {
    if (auto& hook = LevelViewHooks::Get().HideTip) hook();
}

void Accept(LevelQuestionPoint* point, bool continuationA) {
    LevelManagerState& s = S();
    s.state = LevelState::StepCorrect;
    RemoveQuestionPoint(point);
    DisableCollider(point);
    LevelInfo* level = s.currentLevel.Get();
    if (level && level->isFindingLevel) {
        point->ChangeMatColor([] { LevelManager::stepFinish(); });
        return;
    }
    Vector2 size;
    if (SpriteRenderer* sprite = point->GetComponent<SpriteRenderer>()) size = sprite->DrawnSize();
    const bool itemLevel = level && level->isItemLevel;
    if (!continuationA && itemLevel) {
        const std::string& name = point->GetGameObject()->Name();
        if (auto caption = ItemCaption(name)) {
            if (auto& hook = LevelViewHooks::Get().ShowIntro) hook(*caption);
        } else {
            Log::Error(LevelName() + ": the point \"" + name + "\" has no caption (no \"-\" in its name)");
        }
    }
    Ref<LevelQuestionPoint> ref = point;
    std::function<void()> continuation;
    if (continuationA || !itemLevel)
        continuation = [ref] {
            if (ref)
                LevelManager::ShowFeature(ref.Get(), [] { LevelManager::stepFinish(); });
            else
                LevelManager::stepFinish();
        };
    else
        continuation = [] { LevelManager::stepFinish(); };
    auto& effect = LevelViewHooks::Get().ShowCorrectEffect;
    if (effect)
        effect(point->GetTransform(), Vector3{size.x, size.y, 1}, point->featureRoot() != nullptr, continuation);
    else
        continuation();
}

void PlayPointSound(LevelQuestionPoint* point) {
    LevelServices::PlayClip(point->SoundClip());
}

}  // namespace

void LevelManager::LevelQuestionPointClick(LevelQuestionPoint* point, PointerEventData* pointerData, bool isError,
                                           bool hidden) {
    if (!point) return;
    GameObject* object = point->GetGameObject();
    if (point->isHiddenPoint && !hidden) {
        passRaycastBehind(pointerData, object);
        return;
    }
    if (!CheckValidClick(pointerData)) return;
    if (NodeRunIncomplete(point)) {
        passRaycastBehind(pointerData, object);
        return;
    }
    LevelManagerState& s = S();
    if (s.state == LevelState::QuestionPending) {
        LevelInfo* level = s.currentLevel.Get();
        if (level && level->isComplexLevel) {
            if (point->TargetQuestion == s.question) Accept(point, true);
        } else if (isError) {
            Ref<LevelQuestionPoint> ref = point;
            showError(pointerData, [ref] {
                S().state = LevelState::WrongClick;
                if (!ref) {
                    S().state = LevelState::QuestionPending;
                    return;
                }
                ShowFeature(ref.Get(), [] { S().state = LevelState::QuestionPending; });
            });
        } else {
            Accept(point, false);
        }
        PlayPointSound(point);
        return;
    }
    if (s.state == LevelState::TipShowing && s.tipTarget.Get() == point->GetTransform()) {
        HideTipHook();
        s.state = LevelState::QuestionPending;
        LevelQuestionPointClick(point, pointerData, isError, hidden);
        return;
    }
    passRaycastBehind(pointerData, object);
}

void LevelManager::MagnifierClick(PointerEventData* pointerData) {
    if (!pointerData) return;
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(pointerData->position)) {
        GameObject* object = hit.Object();
        if (!object) continue;
        LevelQuestionPoint* point = object->GetComponent<LevelQuestionPoint>();
        if (point && point->isHiddenPoint) {
            LevelQuestionPointClick(point, pointerData, false, true);
            return;
        }
    }
}

bool LevelManager::ActionPointClickCheck(Transform* target, PointerEventData* pointerData) {
    if (!CheckValidClick(pointerData)) return false;
    LevelManagerState& s = S();
    if (s.state == LevelState::QuestionPending) return true;
    if (s.state == LevelState::TipShowing && target && s.tipTarget.Get() == target) {
        HideTipHook();
        if (auto& reset = LevelViewHooks::Get().ResetPos) StartFlagged(reset);
        s.state = LevelState::QuestionPending;
        return true;
    }
    if (target) passRaycastBehind(pointerData, target->GetGameObject());
    return false;
}

void LevelManager::LevelFeaturePointClick(LevelFeaturePoint* point, PointerEventData* pointerData) {
    if (!point) return;
    if (!CheckValidClick(pointerData)) return;
    GameObject* object = point->GetGameObject();
    if (NodeRunIncomplete(point)) {
        passRaycastBehind(pointerData, object);
        return;
    }
    LevelManagerState& s = S();
    if (s.state == LevelState::QuestionPending) {
        LevelFeatureScript* root = FeatureRoot(point->FeatureIndex);
        if (!root) {
            Log::Error(LevelName() + ": the feature point \"" + object->Name() + "\" opens the close-up " +
                       std::to_string(point->FeatureIndex) + ", which the level does not have");
            return;
        }
        s.state = LevelState::Animating;
        const Vector3 position = pointerData ? pointerData->pointerCurrentRaycast.worldPosition : Vector3{};
        Tasks::Start(FeatureOpenFlow(s.entry, root, position));
        return;
    }
    if (s.state == LevelState::TipShowing && s.tipTarget.Get() == point->GetTransform()) {
        HideTipHook();
        s.state = LevelState::QuestionPending;
        LevelFeaturePointClick(point, pointerData);
        return;
    }
    passRaycastBehind(pointerData, object);
}

void LevelManager::OnItemCollect(Component* targetCell, Vector3 worldPosition, LevelItemPoint* itemPoint) {
    if (!itemPoint) return;
    LevelManagerState& s = S();
    if (s.state == LevelState::QuestionPending) {
        s.state = LevelState::Animating;
        Tasks::Start(ItemCollectFlow(s.entry, targetCell, worldPosition, itemPoint));
        return;
    }
    if (s.state == LevelState::TipShowing && s.tipTarget.Get() == itemPoint->GetTransform()) {
        HideTipHook();
        s.state = LevelState::QuestionPending;
        OnItemCollect(targetCell, worldPosition, itemPoint);
    }
}

namespace {

Task<void> FeatureOpenFlow(std::uint64_t entry, Ref<LevelFeatureScript> root, Vector3 position) {
    auto opened = std::make_shared<bool>(false);
    if (root) {
        Tasks::Start(RunAndFlag(root->OpenFeature(position), opened));
    } else {
        *opened = true;
    }
    auto masked = StartFlagged(LevelViewHooks::Get().OpenFeatureMask);
    {
        Observable<Unit> until = Tasks::WaitUntil([opened, masked] { return *opened && *masked; });
        co_await until;
    }
    if (Stale(entry)) co_return;
    S().state = LevelState::QuestionPending;
}

Task<void> ItemCollectFlow(std::uint64_t entry, Ref<Component> cell, Vector3 position, Ref<LevelItemPoint> item) {
    auto& collect = LevelViewHooks::Get().ItemCellOnCollect;
    if (collect && cell) {
        auto done = std::make_shared<bool>(false);
        Tasks::Start(RunAndFlag(collect(cell.Get(), position), done));
        {
        Observable<Unit> until = Tasks::WaitUntil([done] { return *done; });
        co_await until;
    }
    } else if (!cell && item) {
        Log::Error(LevelName() + ": the item \"" + item->GetGameObject()->Name() + "\" has no item cell");
    }
    if (Stale(entry)) co_return;
    co_await AwaitHook(LevelViewHooks::Get().ResetPos);
    if (Stale(entry)) co_return;
    S().state = LevelState::QuestionPending;
    if (item) item->GetGameObject()->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hints

LevelQuestionPoint* LevelManager::TipCandidate() {
    LevelQuestionPoint* best = nullptr;
    std::int64_t bestKey = 0;
    for (const auto& ref : S().questionPoints) {
        LevelQuestionPoint* point = ref.Get();
        if (!point) continue;
        const std::int64_t key = static_cast<std::int64_t>(point->TargetQuestion) * 100 + point->TargetStep;
        if (!best || key < bestKey) {
            best = point;
            bestKey = key;
        }
    }
    return best;
}

TipRequirement LevelManager::getTipRequirementPoint(TipRequirement tipInfo) {
    std::vector<GameObject*> seen;
    while (GameObject* target = tipInfo.target.Get()) {
        TipRequirementSetting* setting = target->GetComponent<TipRequirementSetting>();
        if (!setting || setting->RequirementMeet()) break;
        if (std::find(seen.begin(), seen.end(), target) != seen.end()) {
            Log::Error(LevelName() + ": the hint prerequisites of \"" + target->Name() + "\" loop back on themselves");
            break;
        }
        seen.push_back(target);
        std::optional<TipRequirement> next = setting->GetFirstUnmeetRequirement();
        if (!next) break;
        tipInfo = *next;
    }
    return tipInfo;
}

void LevelManager::showTip(Transform* target, bool inFeature) {
    LevelViewHooks& hooks = LevelViewHooks::Get();
    if (inFeature) {
        if (hooks.ShowTipInFeature) hooks.ShowTipInFeature(target);
        S().state = LevelState::TipShowing;
        return;
    }
    const std::uint64_t entry = S().entry;
    auto done = [entry] {
        if (!Stale(entry)) S().state = LevelState::TipShowing;
    };
    if (hooks.ShowTipInMainArea)
        hooks.ShowTipInMainArea(target, done);
    else
        done();
}

void LevelManager::TipButtonClick() {
    LevelManagerState& s = S();
    LevelInfo* level = s.currentLevel.Get();
    if (!level) return;
    if (level->IsMiniGame()) {
        const auto text = [level](std::size_t i) {
            return i < level->ErrorPointText.size() ? level->ErrorPointText[i].ToLocalizeString() : std::string();
        };
        if (level->ErrorPointText.size() < 2)
            Log::Error("Level \"" + level->ID + "\": the hint and answer texts (ErrorPointText 0 and 1) are missing");
        Notices::Open(Notices::kHintAndAnswer, {}, text(0), text(1));
        return;
    }
    if (s.state != LevelState::QuestionPending) return;
    LevelQuestionPoint* candidate = TipCandidate();
    if (!candidate) return;
    Ref<GameObject> candidateObject = candidate->GetGameObject();
    const std::uint64_t entry = s.entry;
    LevelServices::ShowRV(
        [candidateObject, entry] {
            if (Stale(entry) || !candidateObject) return;
            TipRequirement start;
            start.target = candidateObject;
            TipRequirement resolved = getTipRequirementPoint(start);
            GameObject* target = resolved.target.Get();
            if (!target) return;
            LevelViewHooks& hooks = LevelViewHooks::Get();
            LevelInfo* current = CurrentLevel();
            if (current && current->isItemLevel && hooks.CancelItemFocus) hooks.CancelItemFocus();
            if (TipRequirementSetting* setting = target->GetComponent<TipRequirementSetting>()) {
                if (LevelItemPoint* item = setting->itemRequirement.Get()) {
                    if (item->TargetCell() && hooks.ItemCellOnFocus) hooks.ItemCellOnFocus(item->TargetCell());
                }
            }
            S().state = LevelState::Animating;
            S().tipTarget = target->GetTransform();
            showTip(target->GetTransform(), false);
        },
        {}, kTipPlacement);
}

// ---------------------------------------------------------------------------------------------
// Forwarders

void LevelManager::DoFocus(Transform* target, std::function<void()> callback) {
    if (auto& hook = LevelViewHooks::Get().DoFocus)
        hook(target, std::move(callback));
    else if (callback)
        callback();
}

void LevelManager::ShowFeature(LevelQuestionPoint* point, std::function<void()> callback) {
    if (auto& hook = LevelViewHooks::Get().ShowFeature)
        hook(point, std::move(callback));
    else if (callback)
        callback();
}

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
// Answers and finishing

void LevelManager::stepFinish() { Tasks::Start(StepFinishFlow(S().entry)); }

namespace {

Task<void> StepFinishFlow(std::uint64_t entry) {
    auto reset = StartFlagged(LevelViewHooks::Get().ResetPos);
    co_await Tasks::Delay(LevelManager::kStepWaitSeconds);
    if (!*reset) {
        Observable<Unit> until = Tasks::WaitUntil([reset] { return *reset; });
        co_await until;
    }
    if (Stale(entry)) co_return;
    LevelManagerState& s = S();
    s.step += 1;
    if (s.step >= s.maxStep) {
        s.question += 1;
        s.questionPoints.erase(std::remove_if(s.questionPoints.begin(), s.questionPoints.end(),
                                              [](const Ref<LevelQuestionPoint>& p) { return !p; }),
                               s.questionPoints.end());
        if (s.questionPoints.empty()) {
            LevelManager::LevelFinish();
            LevelViewHooks& hooks = LevelViewHooks::Get();
            if (hooks.HideTitle) hooks.HideTitle();
            if (hooks.HideTipButton) hooks.HideTipButton();
            S().onQuestionChange.OnNext(Unit{});
            S().onStepChanged.OnNext(Unit{});
            co_return;
        }
        s.step = 0;
        s.maxStep = CountOfQuestion(s.question);
        s.onQuestionChange.OnNext(Unit{});
        co_await AwaitHook(LevelViewHooks::Get().ShowSwitchTitleAnim);
        if (Stale(entry)) co_return;
    }
    S().onStepChanged.OnNext(Unit{});
    S().state = LevelState::QuestionPending;
}

Task<void> LevelFinishFlow() {
    if (TimelinePlayer* anim = S().finishAnim.Get()) {
        anim->Play();
        co_await Tasks::Delay(anim->Duration() + LevelManager::kFinishAnimExtraSeconds);
    }
    LevelManagerState& s = S();
    s.state = LevelState::Finish;
    LevelManager::StopTimer();
    if (LevelInfo* level = s.currentLevel.Get()) level->Complete();
    if (auto& hook = LevelViewHooks::Get().ShowFinishPanel) hook(true);
}

}  // namespace

void LevelManager::SkipStage() {
    LevelManagerState& s = S();
    if (s.state != LevelState::QuestionPending) return;
    s.step = s.maxStep - 1;
    s.questionPoints.clear();
    stepFinish();
}

void LevelManager::LevelFinish() { Tasks::Start(LevelFinishFlow()); }

// ---------------------------------------------------------------------------------------------
// Countdown

void LevelManager::StopTimer() {
    LevelManagerState& s = S();
    if (s.ticker) s.engine.Cancel(s.ticker);
    s.ticker = 0;
}

void LevelManager::AddTimer(float seconds) {
    if (seconds <= 0) return;
    LevelManagerState& s = S();
    s.timer = seconds;
    StopTimer();
    s.ticker = s.engine.Every(1.0, [] {
        LevelManagerState& state = S();
        if (Notices::IsOpen()) return;
        state.timer -= 1;
        if (state.timer <= 0) {
            StopTimer();
            if (auto& hook = LevelViewHooks::Get().ShowFinishPanel) hook(false);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Next level and replay

LevelInfo* LevelManager::NextLevel() {
    LevelInfo* current = CurrentLevel();
    if (!current || current->Index() <= 0) return nullptr;
    const auto& levels = Levels();
    const std::int64_t now = LevelServices::Now();
    for (std::size_t i = static_cast<std::size_t>(current->Index()); i < levels.size(); ++i)
        if (levels[i] && levels[i]->unlockTimeTick <= now) return levels[i].get();
    return nullptr;
}

bool LevelManager::HasNextLevel() { return NextLevel() != nullptr; }

bool LevelManager::NextLevelPlayed() {
    LevelInfo* next = NextLevel();
    return next && next->Completed();
}

void LevelManager::ToNextLevel() {
    LevelInfo* next = NextLevel();
    LevelInfo* current = CurrentLevel();
    if (!next || !current) return;
    const LevelState state = CurrentLevelState();
    if (!current->IsMiniGame() && state != LevelState::QuestionPending && state != LevelState::Finish) return;
    current->MarkNext();
    EnterLevel(next);
}

void LevelManager::ReplayLevel() {
    LevelInfo* current = CurrentLevel();
    if (!current) return;
    current->MarkContinue();
    EnterLevel(current);
}

void LevelManager::UnlockAllLevel() {
    for (const auto& level : Levels())
        if (level) level->Refresh();
}

}  // namespace tx
