#pragma once
// The flow of play: the ordered list of levels, the current level, the state of play, the
// question and step counters, the registries of the current level's points, the countdown,
// entering a level (its lock and stamina cost), starting it once its scene is built, judging
// every tap on the level's picture, finishing it, and moving on or replaying.
//
// A data asset (Assets/Config/LevelManager.asset) of which one is loaded at boot; loading it
// runs Init. Its operations are class-level and reached without a reference. What belongs to
// one entry into a level (state, counters, countdown, registries, running flows) lives in that
// entry's LevelSession, made by EnterLevel; the class-level operations read and forward to the
// latest entry (an idle one is made when a property is set before any entry). The list of
// levels and the last entered level belong to the manager; both are per engine.
//
// The level's view (scene root, HUD, hint button, finish panel, item cells) is reached only
// through the roles of LevelView, which the view's parts play while they live.
//
// Entering (EnterLevel):
//   locked level            notice kind 5; its reward continuation unlocks this level (or all
//                           levels, once UnlockAllLevel reaches UnlockAllLevelMax), closes the
//                           notice and enters again; an unlock-all advert short of the maximum
//                           leaves the notice open
//   stamina short           (level not completed, infinite stamina not active) notice kind 0;
//                           its continuation closes the notice and enters again once stamina
//                           suffices; otherwise the notice stays open
//   else                    cost charged ("EnterLevel"), the entry before ends (its flows and
//                           its countdown stop), a new entry begins (state EnteringScene,
//                           counters 0, no points), sound 10009, level loaded, marked played,
//                           remembered as the last entered level; transition to black over 2 s,
//                           then the mini-game's scene, "LevelScene2" (item levels) or the scene
//                           manager's level scene; the previous level is released then. The
//                           next level's picture is fetched ahead without waiting. Entering any
//                           other scene after that ends the entry (the player left the level).
//
// Picture levels: SceneReady → WaitForInstantiate → (picture built, transition hidden, HUD
// shown) → QuestionPending. Accepted answers go through stepFinish: 0.5 s and the view's
// return, step + 1, next question or LevelFinish. Mini-game levels stay in EnteringScene until
// LevelFinish; their controller calls SpGameStart once when created.
//
// Countdown (AddTimer): a ticker of one second (game time); ticks are skipped while a notice is
// open; at 0 the finish panel shows its failure page for the time that ran out. LevelFinish
// runs once per entry; a second call, and a failure after it, do nothing.
//
// Level content that is malformed (a point name that does not parse, a missing text entry,
// close-up area or close-up root) is logged as an error naming the level, the object and what
// is missing; that one effect is skipped and play goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DataObjectInit.h"
#include "level/LevelFailure.h"
#include "level/LevelInfo.h"
#include "level/LevelState.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Task.h"
#include "platform/rx/Unit.h"

namespace tx {

class GameObject;
class LevelActionPoint;
class LevelFeaturePoint;
class LevelFeatureScript;
class Component;
class LevelItemPoint;
class LevelQuestionPoint;
class LevelSession;
class Material;
class TimelinePlayer;
class TipRequirementSetting;
class Transform;
struct PointerEventData;
struct TipRequirement;

class LevelManager : public DataCollectionBase<std::unique_ptr<LevelInfo>> {
public:
    static constexpr const char* kDefaultKey = "Assets/Config/LevelManager.asset";
    static constexpr const char* kItemLevelScene = "LevelScene2";
    static constexpr const char* kStaminaPlace = "EnterLevel";
    static constexpr const char* kBannerPlace = "EnterLevel";
    static constexpr const char* kTipPlacement = "tishi";
    static constexpr double kTransitionSeconds = 2.0;
    static constexpr double kStepWaitSeconds = 0.5;
    static constexpr double kFinishAnimExtraSeconds = 0.5;
    static constexpr double kIntroSeconds = 2.0;
    static constexpr float kExtraTimeSeconds = 120;

    LevelManager();
    ~LevelManager() override;

    // Configuration (after dataList, the levels in play order).
    std::string LastLevelSaveKey;
    std::shared_ptr<Material> findingGameMat;

    static void Reflect(TypeInfo<LevelManager>& t);

    // ---- class-level properties ----
    static LevelManager* Instance();
    static void SetInstance(LevelManager* manager);
    // The level being (or last) played; kept after leaving the level. Null before any.
    static LevelInfo* CurrentLevel();
    static void SetCurrentLevel(LevelInfo* level);
    static std::int32_t CurrentLevelQuestion();
    static void SetCurrentLevelQuestion(std::int32_t question);
    static std::int32_t CurrentLevelStep();
    static void SetCurrentLevelStep(std::int32_t step);
    static std::int32_t CurrentLevelMaxStep();
    static void SetCurrentLevelMaxStep(std::int32_t maxStep);
    static LevelState CurrentLevelState();
    static void SetCurrentLevelState(LevelState state);
    // Countdown value in seconds (kept between levels).
    static float Timer();
    static void SetTimer(float seconds);
    // ID of the last entered level ("" before any).
    static std::string LastEnterLevel();

    // Raised when the current question changes and when the interface is shown.
    static Observable<Unit> OnQuestionChange();
    // Raised after every counted answer and at start.
    static Observable<Unit> OnStepChanged();
    // The entry's flows announce through these.
    static void RaiseQuestionChange();
    static void RaiseStepChanged();

    // The latest entry into a level (null before any); it stays after the level is left, ended.
    static LevelSession* Session();

    // The levels (empty without an instance) and the level with this ID (null if none).
    static const std::vector<std::unique_ptr<LevelInfo>>& Levels();
    static LevelInfo* FindLevel(const std::string& id);

    // Registries of the current level (read-only views; references read empty once their
    // objects are gone).
    static std::vector<LevelQuestionPoint*> QuestionPoints();
    static std::vector<LevelItemPoint*> ItemPointList();
    static LevelFeaturePoint* FeaturePoint(std::int32_t featureIndex);
    static LevelFeatureScript* FeatureRoot(std::int32_t featureIndex);
    static std::vector<TipRequirementSetting*> TipRequirementPoints();
    static Transform* TipTarget();
    static TimelinePlayer* FinishAnim();
    // The countdown's ticker is running.
    static bool TimerRunning();

    // ---- flow ----
    static void EnterLevel(LevelInfo* level, bool getCollectionOnly = false);
    static void SceneReady();
    static void gameStart(Unit = {});
    static void SpGameStart();

    static void RegisterQuestionPoint(LevelQuestionPoint* point);
    static void RegisterFeatureRoot(LevelFeatureScript* root);
    static void RegisterFeaturePoint(LevelFeaturePoint* point);
    static void RegisterTipRequirementPoint(TipRequirementSetting* setting);
    static void RegisterItemPoint(LevelItemPoint* point);
    static void RegisterFinishAnim(TimelinePlayer* player);

    // ---- taps on the picture ----
    static void LevelQuestionPointClick(LevelQuestionPoint* point, PointerEventData* pointerData, bool isError,
                                        bool hidden);
    static void LevelFeaturePointClick(LevelFeaturePoint* point, PointerEventData* pointerData);
    // Whether an action point's action may run for this tap (otherwise the tap was passed on).
    static bool ActionPointClickCheck(Transform* target, PointerEventData* pointerData);
    static void MainAreaClick(PointerEventData* pointerData);
    // targetCell: the item point's cell (a LevelItemCellScript, see LevelItemPoint::TargetCell).
    static void OnItemCollect(Component* targetCell, Vector3 worldPosition, LevelItemPoint* itemPoint);
    static void MagnifierClick(PointerEventData* pointerData);
    static void showError(PointerEventData* pointerData, std::function<void()> callback = {});
    // Hands the tap to the first object under the pointer behind `target`.
    static void passRaycastBehind(PointerEventData* pointerData, GameObject* target);
    // `target` is among the objects under the pointer.
    static bool CheckRaycastHit(PointerEventData* pointerData, GameObject* target);
    // The scene root's judgement of a tap (inside the viewport); false without a scene root.
    static bool CheckValidClick(PointerEventData* pointerData);

    // ---- hints ----
    static void TipButtonClick();
    static void showTip(Transform* target, bool inFeature);
    static TipRequirement getTipRequirementPoint(TipRequirement tipInfo);
    // The unanswered point a hint would go to now (smallest TargetQuestion * 100 + TargetStep).
    static LevelQuestionPoint* TipCandidate();

    // ---- forwarders ----
    static void DoFocus(Transform* target, std::function<void()> callback = {});
    static void ShowFeature(LevelQuestionPoint* point, std::function<void()> callback);
    // The localised entry `index` of the current level's error (isError) or correct texts;
    // "" (and an error naming the level) when there is no such entry.
    static std::string GetFeatureText(bool isError, std::int32_t index);

    // ---- answers, finishing, countdown ----
    static void stepFinish();
    static void SkipStage();
    static void LevelFinish();
    // The current entry failed for `why`: the finish panel's failure page with the offers that
    // fit (nothing is recorded; nothing once the level is finished).
    static void LevelFail(LevelFailure why);
    static void AddTimer(float seconds);
    static void StopTimer();
    static Task<void> showUI();
    static void hideUI();

    // ---- next level and replay ----
    static LevelInfo* NextLevel();
    static bool HasNextLevel();
    static bool NextLevelPlayed();
    static void ToNextLevel();
    static void ReplayLevel();
    static void UnlockAllLevel();

protected:
    void Init() override;
};

}  // namespace tx
