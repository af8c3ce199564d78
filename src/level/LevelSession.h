#pragma once
// One entry into a level: what belongs to it (the state of play, the question and step
// counters, the countdown, the registered points, the hint's target) and the flows it runs
// (the transition and scene, the start of play, counted answers, close-ups, items, hints, the
// finish). LevelManager::EnterLevel makes one; it ends when the next entry starts or when the
// player leaves the level's scene. Ending stops every flow where it waits (none resumes) and
// the countdown, so nothing of an old entry acts on a new one; the ended entry stays readable
// (LevelManager's properties read the latest entry) until the next one replaces it.
//
// LevelManager's class-level operations are thin forwarders to the current entry; the rules
// live here. The view is reached through the roles of LevelView, the rest of the game through
// the seated roles of the game's base (sounds, adverts, the transition) and LevelScenes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelFailure.h"
#include "level/LevelState.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Task.h"
#include "platform/rx/TaskHandle.h"
#include "platform/scene/Object.h"

namespace tx {

class Component;
class GameObject;
class LevelFeaturePoint;
class LevelFeatureScript;
class LevelInfo;
class LevelItemPoint;
class LevelManager;
class LevelQuestionPoint;
class TimelinePlayer;
class TipRequirementSetting;
class Transform;
struct PointerEventData;
struct RaycastResult;
struct TipRequirement;

class LevelSession : public std::enable_shared_from_this<LevelSession> {
public:
    // `number` counts the entries of this engine; `timer` is the countdown value carried over
    // from the entry before (it keeps its value between levels until play starts).
    LevelSession(LevelInfo* level, std::uint64_t number, float timer);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // ---- what the entry is at ----
    Ref<LevelInfo> level;
    std::int32_t question = 0;
    std::int32_t step = 0;
    std::int32_t maxStep = 0;
    LevelState state = LevelState::EnteringScene;
    float timer = 0;

    // The points the level registered while its picture was built (references read empty once
    // their objects are gone). Question points: the unanswered, non-error ones.
    std::vector<Ref<LevelQuestionPoint>> questionPoints;
    std::vector<Ref<TipRequirementSetting>> tipRequirements;
    std::vector<Ref<LevelItemPoint>> itemPoints;
    std::map<std::int32_t, Ref<LevelFeatureScript>> featureRoots;
    std::map<std::int32_t, Ref<LevelFeaturePoint>> featurePoints;
    Ref<Transform> tipTarget;
    Ref<TimelinePlayer> finishAnim;

    std::uint64_t Number() const { return number_; }
    // The entry has ended (replaced, or its scene left): its flows are gone.
    bool Ended() const { return ended_; }
    // The level was finished in this entry (LevelFinish ran); a second finish does nothing.
    bool Finished() const { return finished_; }
    bool TimerRunning() const { return ticker_ != 0; }

    // Stops every flow and the countdown; idempotent.
    void End();

    // ---- flows ----
    // The transition to black, then the level's scene; `lastLevel` is released then.
    void Enter(Ref<LevelInfo> lastLevel);
    void SceneReady();
    void GameStart();
    void SpGameStart();
    void StepFinish();
    void SkipStage();
    // The finish animation (if one registered), the completed level, the success panel. Once.
    void Finish();
    // The failure panel with the offers that fit `why`; nothing is recorded. Nothing once the
    // level is finished.
    void Fail(LevelFailure why);
    void AddTimer(float seconds);
    void StopTimer();
    Task<void> ShowUI();
    void HideUI();
    // Runs `flow` as this entry's: it ends with the entry.
    void Run(Task<void> flow);

    // ---- registration (ignored once the state is Finish) ----
    void RegisterQuestionPoint(LevelQuestionPoint* point, LevelManager* manager);
    void RegisterFeatureRoot(LevelFeatureScript* root);
    void RegisterFeaturePoint(LevelFeaturePoint* point);
    void RegisterTipRequirementPoint(TipRequirementSetting* setting);
    void RegisterItemPoint(LevelItemPoint* point);
    void RegisterFinishAnim(TimelinePlayer* player);

    // ---- taps ----
    void QuestionPointClick(LevelQuestionPoint* point, PointerEventData* pointerData, bool isError, bool hidden);
    void FeaturePointClick(LevelFeaturePoint* point, PointerEventData* pointerData);
    bool ActionPointClickCheck(Transform* target, PointerEventData* pointerData);
    void MainAreaClick(PointerEventData* pointerData);
    void ItemCollect(Component* targetCell, Vector3 worldPosition, LevelItemPoint* itemPoint);
    void MagnifierClick(PointerEventData* pointerData);
    void ShowError(PointerEventData* pointerData);

    // ---- hints ----
    void TipButtonClick();
    void ShowTip(Transform* target, bool inFeature);
    // The unanswered point a hint would go to now (smallest TargetQuestion * 100 + TargetStep).
    LevelQuestionPoint* TipCandidate() const;

    // Points of question `q` still registered.
    std::int32_t CountOfQuestion(std::int32_t q) const;
    // Hands the tap to the first object of `hits` (nearest first) behind `target`.
    static void HandOnBehind(const std::vector<RaycastResult>& hits, PointerEventData& data, GameObject* target);
    // "Level \"<ID>\"" for log lines.
    std::string LevelName() const;

private:
    // One tap as the rules judge it: what lies under the pointer (raycast once).
    struct Tap;

    bool HitsViewport(const Tap& tap) const;
    void PassBehind(const Tap& tap, GameObject* target) const;
    void Accept(LevelQuestionPoint* point, bool inComplexLevel);
    void HideTipAndResume();

    Task<void> EnterFlow(Ref<LevelInfo> lastLevel);
    Task<void> SceneReadyFlow();
    Task<void> GameStartFlow();
    Task<void> SpGameStartFlow();
    Task<void> StepFinishFlow();
    Task<void> FinishFlow();
    Task<void> AcceptFlow(Ref<LevelQuestionPoint> point, Vector3 scale, bool inFeature, bool withFeature);
    // A finding level's answer: the point's own found animation, then the step.
    Task<void> FoundFlow(Ref<LevelQuestionPoint> point);
    Task<void> ErrorFeatureFlow(Ref<LevelQuestionPoint> point);
    Task<void> FeatureOpenFlow(Ref<LevelFeatureScript> root, Vector3 position);
    Task<void> ItemCollectFlow(Ref<Component> cell, Vector3 position, Ref<LevelItemPoint> item);
    Task<void> TipFlow(Ref<Transform> target);
    void WatchForLeaving();

    Engine& engine_;
    std::uint64_t number_;
    std::vector<TaskHandle> flows_;
    CallbackId ticker_ = 0;
    Disposable leaveWatch_;
    bool ended_ = false;
    bool finished_ = false;
    bool enteringScene_ = false;
};

}  // namespace tx
