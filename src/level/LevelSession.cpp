/*
 * Runs one play of a level: entering its scene, building the picture, judging taps, giving hints,
 * counting down and ending in success or failure. Scene objects register their points first, and
 * the number of points per question then sets how many answers it needs. Taps are mostly acted on
 * while state is QuestionPending; other states hold them off during effects and close-ups. An
 * accepted answer leads through its effects to StepFinishFlow, which moves to the next step, the
 * next question or Finish. Longer work runs as coroutines started through Run, so that End can
 * cancel them together.
 */
#include "level/LevelSession.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/Adverts.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"
#include "base/Transition.h"
#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelInfo.h"
#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "level/LevelScenes.h"
#include "level/LevelView.h"
#include "level/TipRequirementSetting.h"
#include "messages/EventMessage.h"
#include "messages/Notices.h"
#include "nodes/NodeController.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/CallbackStream.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

// The raycast is done once, when the tap is built, and all later questions about the tap use the
// same hits. Without pointer data there are no hits, so such a tap also fails the viewport check.
struct LevelSession::Tap {
    PointerEventData* data = nullptr;
    std::vector<RaycastResult> hits;  // nearest first

    explicit Tap(PointerEventData* pointerData) : data(pointerData) {
        if (data) hits = EventSystem::Get().RaycastAll(data->position);
    }
    bool Hits(const GameObject* target) const {
        if (!target) return false;
        return std::any_of(hits.begin(), hits.end(),
                           [target](const RaycastResult& hit) { return hit.Object() == target; });
    }
};

namespace {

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
    // "3-Lamp-x" and "3-Lamp" both give "Lamp", and "3-" gives an empty caption; a name with no
    // "-" gives no value, which the caller reports.
    const auto first = name.find('-');
    if (first == std::string::npos) return std::nullopt;
    const auto second = name.find('-', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Awaits `task`; an error is logged (naming `what`) and the flow goes on. Composite tasks are
// made into named locals before they are awaited (GCC 12 mishandles some temporaries inside a
// co_await expression).
Task<void> Logged(Task<void> task, const char* what) {
    // Swallowing the error is what lets callers reset state after the await; otherwise a failed
    // effect would leave the level refusing taps.
    try {
        co_await task;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

LevelSession::LevelSession(LevelInfo* entered, std::uint64_t number, float carriedTimer)
    : level(entered), timer(carriedTimer), engine_(Engine::Current()), number_(number) {}

LevelSession::~LevelSession() { End(); }

std::string LevelSession::LevelName() const {
    LevelInfo* l = level.Get();
    return l ? "Level \"" + l->ID + "\"" : std::string("The level");
}

// May be called repeatedly, and the destructor calls it as well. ended_ is set first so that Run
// refuses new flows from here on. The handles are moved out before cancelling, so the loop does
// not walk flows_ itself if a cancelled flow touches it.
void LevelSession::End() {
    if (ended_) return;
    ended_ = true;
    StopTimer();
    leaveWatch_.Dispose();
    std::vector<TaskHandle> flows = std::move(flows_);
    flows_.clear();
    for (const TaskHandle& flow : flows) flow.Cancel();
}

// Finished handles are swept out on each start, which keeps the list short. A flow that completes
// during Start is not stored. After End the flow is dropped without being started.
void LevelSession::Run(Task<void> flow) {
    if (ended_) return;
    flows_.erase(std::remove_if(flows_.begin(), flows_.end(), [](const TaskHandle& h) { return !h.IsRunning(); }),
                 flows_.end());
    TaskHandle handle = Tasks::Start(std::move(flow));
    if (handle.IsRunning()) flows_.push_back(handle);
}

// Counts points still in the list and alive. Error points never enter the list, so decoys do not
// raise the number of answers needed.
std::int32_t LevelSession::CountOfQuestion(std::int32_t q) const {
    return static_cast<std::int32_t>(
        std::count_if(questionPoints.begin(), questionPoints.end(),
                      [q](const Ref<LevelQuestionPoint>& p) { return p && p->TargetQuestion == q; }));
}

// ---------------------------------------------------------------------------------------------
// Entering

void LevelSession::Enter(Ref<LevelInfo> lastLevel) { Run(EnterFlow(std::move(lastLevel))); }

// The screen is covered before the scene changes, and a failed transition is logged without
// stopping the entry. The level may have gone during the wait, so it is read again afterwards.
Task<void> LevelSession::EnterFlow(Ref<LevelInfo> lastLevel) {
    co_await Logged(Transition::Get().Cover(Color{0, 0, 0, 1}, LevelManager::kTransitionSeconds),
                    "The level's transition");
    LevelInfo* entered = level.Get();
    if (!entered) co_return;
    // What the scene manager announces while this entry enters its scene is its own; any scene
    // entered after that means the player left the level.
    enteringScene_ = true;
    WatchForLeaving();
    if (entered->IsMiniGame())
        LevelScenes::Get().EnterScene(entered->targetSceneName);
    else if (entered->isItemLevel)
        LevelScenes::Get().EnterScene(LevelManager::kItemLevelScene);
    else
        LevelScenes::Get().EnterLevelScene();
    enteringScene_ = false;
    // The previous level is released only after the new scene has been entered, and not when the
    // same level is played again, as it is still in use.
    if (lastLevel && lastLevel.Get() != entered) lastLevel->Release();
}

void LevelSession::WatchForLeaving() {
    // The handler holds a weak pointer, so the subscription does not keep the session alive. The
    // session must be owned by a shared_ptr for weak_from_this to work.
    std::weak_ptr<LevelSession> self = weak_from_this();
    leaveWatch_ = MessageBroker::Default().Receive<EventMessage>().Subscribe([self](const EventMessage& m) {
        if (!m.IsType(EventMessageType::BaseEventType, BaseEventType::StartEnterScene)) return;
        // This local owner keeps the session alive while End disposes the very subscription that
        // is calling it.
        std::shared_ptr<LevelSession> session = self.lock();
        if (!session || session->enteringScene_) return;
        Log::Info("LevelManager: " + session->LevelName() + " left for the scene \"" + m.passingString + "\"");
        session->End();
    });
}

// ---------------------------------------------------------------------------------------------
// Start of play

void LevelSession::SceneReady() {
    state = LevelState::WaitForInstantiate;
    Run(SceneReadyFlow());
}

// A picture that fails to load is logged, and the start goes on regardless. A load that throws
// leaves picture null, so it logs both messages.
Task<void> LevelSession::SceneReadyFlow() {
    Ref<LevelInfo> entered = level;
    if (!entered) {
        Log::Error("The level scene is ready, but no level is being entered");
        co_return;
    }
    GameObject* picture = nullptr;
    try {
        picture = co_await entered->MainTemplate.LoadTemplate();
    } catch (const std::exception& e) {
        Log::Error("Level \"" + entered->ID + "\": " + e.what());
    }
    if (!picture)
        Log::Error("Level \"" + entered->ID + "\": its picture \"" + entered->MainTemplate.key + "\" did not load");
    co_await Tasks::NextFrame();
    GameStart();
}

void LevelSession::GameStart() { Run(GameStartFlow()); }

// The order matters: the picture is built and a frame passes before the points are counted, so
// that they have had the chance to register. With three points for question 1, maxStep becomes 3.
Task<void> LevelSession::GameStartFlow() {
    co_await Logged(LevelView::Picture().InstantiateLevel(), "Building the level's picture");
    co_await Tasks::NextFrame();
    StopTimer();
    LevelInfo* entered = level.Get();
    timer = entered ? entered->TimeLimit : 0;
    question = 1;
    maxStep = CountOfQuestion(1);
    step = 0;
    co_await Logged(Transition::Get().Hide(), "Hiding the transition");
    Adverts::Get().ShowBanner(LevelManager::kBannerPlace);
    // Announced once the counters are set and the cover is gone, so listeners read question 1 and
    // its real step count.
    LevelManager::RaiseQuestionChange();
    LevelManager::RaiseStepChanged();
    co_await ShowUI();
    // Taps on answers are accepted from here on, after the interface has been shown.
    state = LevelState::QuestionPending;
    // Read again because the level may have been destroyed during the awaits above.
    entered = level.Get();
    if (entered) Log::Info("LevelManager: " + entered->ID + " in play");
    AddTimer(entered ? entered->TimeLimit : 0);
}

// Announces the question a second time, so listeners must cope with repeats, as
// LevelQuestionCaptions does. The three parts then appear side by side rather than one after
// another.
Task<void> LevelSession::ShowUI() {
    LevelManager::RaiseQuestionChange();
    Task<void> all = Tasks::WhenAll(LevelView::Hud().ShowTitle(), LevelView::TipButton().ShowTipButton(),
                                    LevelView::Hud().ShowErrorCounter());
    co_await Logged(std::move(all), "Showing the level's interface");
}

void LevelSession::HideUI() {
    LevelView::Hud().HideTitle();
    LevelView::TipButton().HideTipButton();
    LevelView::Hud().HideErrorCounter();
}

void LevelSession::SpGameStart() { Run(SpGameStartFlow()); }

// A shorter start: it shows the title and hint button in turn and starts the countdown, but leaves
// question, step and state untouched.
Task<void> LevelSession::SpGameStartFlow() {
    co_await Logged(Transition::Get().Hide(), "Hiding the transition");
    co_await Logged(LevelView::Hud().ShowTitle(), "Showing the title");
    co_await Logged(LevelView::TipButton().ShowTipButton(), "Showing the hint button");
    LevelInfo* entered = level.Get();
    if (entered && entered->TimeLimit > 0) AddTimer(entered->TimeLimit);
}

// ---------------------------------------------------------------------------------------------
// Registration

void LevelSession::RegisterQuestionPoint(LevelQuestionPoint* point, LevelManager* manager) {
    // Error points are left out because the list holds what remains to be found: it feeds the step
    // count, the hints and the test for the level's end.
    if (!point || state == LevelState::Finish || point->IsErrorPoint) return;
    const bool known = std::any_of(questionPoints.begin(), questionPoints.end(),
                                   [point](const Ref<LevelQuestionPoint>& p) { return p.Get() == point; });
    if (!known) questionPoints.emplace_back(point);
    LevelInfo* entered = level.Get();
    // The finding material is applied even to a point already in the list; only the list entry is
    // guarded against duplicates.
    if (entered && entered->isFindingLevel) {
        if (manager && manager->findingGameMat)
            point->SetAsFindingGameQuestionPoint(*manager->findingGameMat);
        else
            Log::Error(LevelName() + ": no finding material is configured for the point \"" +
                       point->GetGameObject()->Name() + "\"");
    }
}

void LevelSession::RegisterFeatureRoot(LevelFeatureScript* root) {
    if (!root || state == LevelState::Finish) return;
    // try_emplace leaves an existing entry alone. A living other root under the same index wins
    // over the newcomer, while an entry whose object has been destroyed is replaced.
    auto [it, added] = featureRoots.try_emplace(root->FeatureIndex, root);
    if (!added && it->second && it->second.Get() != root)
        Log::Error(LevelName() + ": the close-ups \"" + it->second->GetGameObject()->Name() + "\" and \"" +
                   root->GetGameObject()->Name() + "\" share the index " + std::to_string(root->FeatureIndex) +
                   "; the first is kept");
    else
        it->second = root;
}

void LevelSession::RegisterFeaturePoint(LevelFeaturePoint* point) {
    if (!point || state == LevelState::Finish) return;
    // Follows the same rule as the close-ups: the first living point keeps its index, and a dead
    // entry is taken over.
    auto [it, added] = featurePoints.try_emplace(point->FeatureIndex, point);
    if (!added && it->second && it->second.Get() != point)
        Log::Error(LevelName() + ": the feature points \"" + it->second->GetGameObject()->Name() + "\" and \"" +
                   point->GetGameObject()->Name() + "\" share the index " + std::to_string(point->FeatureIndex) +
                   "; the first is kept");
    else
        it->second = point;
}

void LevelSession::RegisterTipRequirementPoint(TipRequirementSetting* setting) {
    if (!setting || state == LevelState::Finish) return;
    tipRequirements.emplace_back(setting);
}

void LevelSession::RegisterItemPoint(LevelItemPoint* point) {
    if (!point || state == LevelState::Finish) return;
    itemPoints.emplace_back(point);
}

void LevelSession::RegisterFinishAnim(TimelinePlayer* player) {
    if (state == LevelState::Finish) return;
    // The last player registered wins; with null, FinishFlow goes straight to success.
    finishAnim = player;
}

// ---------------------------------------------------------------------------------------------
// Taps

bool LevelSession::HitsViewport(const Tap& tap) const { return tap.Hits(LevelView::Picture().Viewport()); }

// Used when the tapped object does not take the tap itself, so that what it covers can still
// react.
void LevelSession::PassBehind(const Tap& tap, GameObject* target) const {
    if (tap.data) HandOnBehind(tap.hits, *tap.data, target);
}

// Clicks the first living object after target in the hit list: with hits A, target, C, D only C is
// clicked. Several hits on target itself are skipped, and if target was not hit nothing is
// clicked.
void LevelSession::HandOnBehind(const std::vector<RaycastResult>& hits, PointerEventData& data, GameObject* target) {
    if (!target) return;
    bool passed = false;
    for (const RaycastResult& hit : hits) {
        GameObject* object = hit.Object();
        if (!object) continue;
        if (object == target) {
            passed = true;
            continue;
        }
        if (!passed) continue;
        EventSystem::ExecuteClick(object, data);
        return;
    }
}

// WrongClick lasts only for the duration of this call, so code called from here sees it, and the
// state is QuestionPending again on return.
void LevelSession::ShowError(PointerEventData*) {
    state = LevelState::WrongClick;
    GameSounds::Get().FailureVibration();
    GameSounds::Get().PlayEffectSound(SoundIds::WrongTap);
    LevelView::Hud().CountWrongTap();
    state = LevelState::QuestionPending;
}

void LevelSession::MainAreaClick(PointerEventData* pointerData) {
    // Taps on the bare picture count as wrong only while an answer is awaited; during effects and
    // hints they cost nothing.
    if (!ended_ && state == LevelState::QuestionPending) ShowError(pointerData);
}

// tipTarget keeps its old value; the checks in this class compare it only while the state is
// TipShowing.
void LevelSession::HideTipAndResume() {
    LevelView::Picture().HideTip();
    state = LevelState::QuestionPending;
}

// StepCorrect holds off further answers until StepFinishFlow is through. The point leaves the list
// at once, so hints no longer offer it, and its colliders are switched off so it cannot be hit
// again. maxStep is not recounted, since it was fixed when the question began.
void LevelSession::Accept(LevelQuestionPoint* point, bool inComplexLevel) {
    state = LevelState::StepCorrect;
    questionPoints.erase(std::remove_if(questionPoints.begin(), questionPoints.end(),
                                        [point](const Ref<LevelQuestionPoint>& p) { return !p || p.Get() == point; }),
                         questionPoints.end());
    DisableCollider(point);
    LevelInfo* entered = level.Get();
    if (entered && entered->isFindingLevel) {
        Run(FoundFlow(point));
        return;
    }
    Vector2 size;
    if (SpriteRenderer* sprite = point->GetComponent<SpriteRenderer>()) size = sprite->DrawnSize();
    const bool itemLevel = entered && entered->isItemLevel;
    if (!inComplexLevel && itemLevel) {
        const std::string& name = point->GetGameObject()->Name();
        if (auto caption = ItemCaption(name))
            LevelView::Hud().ShowIntro(*caption);
        else
            Log::Error(LevelName() + ": the point \"" + name + "\" has no caption (no \"-\" in its name)");
    }
    // The close-up is left out only for an answer accepted as an ordinary item-level point;
    // picture levels and complex levels show it.
    const bool withFeature = inComplexLevel || !itemLevel;
    Run(AcceptFlow(point, Vector3{size.x, size.y, 1}, point->featureRoot() != nullptr, withFeature));
}

// The point is looked up again before each stage because it may be destroyed while the previous
// one plays. The step is finished in either case.
Task<void> LevelSession::AcceptFlow(Ref<LevelQuestionPoint> point, Vector3 scale, bool inFeature, bool withFeature) {
    if (LevelQuestionPoint* p = point.Get())
        co_await Logged(LevelView::Picture().ShowCorrectEffect(p->GetTransform(), scale, inFeature),
                        "The answer's effect");
    if (withFeature)
        if (LevelQuestionPoint* p = point.Get()) co_await Logged(LevelView::Picture().ShowFeature(p), "The close-up");
    co_await StepFinishFlow();
}

Task<void> LevelSession::FoundFlow(Ref<LevelQuestionPoint> point) {
    if (point) {
        // Turns ChangeMatColor's callback into something to await, so the step finishes after the
        // colour animation and not alongside it.
        Observable<Unit> animated = WhenCalled([point](std::function<void()> done) {
            if (LevelQuestionPoint* p = point.Get()) p->ChangeMatColor(std::move(done));
        });
        co_await animated;
    }
    co_await StepFinishFlow();
}

// ShowError has already put the state back to QuestionPending, so this flow sets WrongClick again
// to hold off taps while the decoy's close-up is shown.
Task<void> LevelSession::ErrorFeatureFlow(Ref<LevelQuestionPoint> point) {
    state = LevelState::WrongClick;
    if (LevelQuestionPoint* p = point.Get()) co_await Logged(LevelView::Picture().ShowFeature(p), "The close-up");
    state = LevelState::QuestionPending;
}

void LevelSession::QuestionPointClick(LevelQuestionPoint* point, PointerEventData* pointerData, bool isError,
                                      bool hidden) {
    if (!point || ended_) return;  // an ended entry takes no taps
    const Tap tap(pointerData);
    GameObject* object = point->GetGameObject();
    // A hidden point does not answer a direct tap; only MagnifierClick, which passes hidden as
    // true, gets beyond this check.
    if (point->isHiddenPoint && !hidden) {
        PassBehind(tap, object);
        return;
    }
    if (!HitsViewport(tap)) return;
    // A point whose node run is unfinished cannot be answered yet, so the tap goes to whatever
    // lies behind it.
    if (NodeRunIncomplete(point)) {
        PassBehind(tap, object);
        return;
    }
    // Tapping the hinted point closes the hint and, as the state is then QuestionPending, the same
    // tap is judged as an answer below.
    if (state == LevelState::TipShowing && tipTarget.Get() == point->GetTransform()) HideTipAndResume();
    if (state == LevelState::QuestionPending) {
        LevelInfo* entered = level.Get();
        if (entered && entered->isComplexLevel) {
            // In a complex level a point of another question is neither accepted nor counted as
            // wrong, and the tap is not passed on.
            if (point->TargetQuestion == question) Accept(point, true);
        } else if (isError) {
            ShowError(pointerData);
            Run(ErrorFeatureFlow(point));
        } else {
            Accept(point, false);
        }
        GameSounds::Get().PlayClip(point->SoundClip());
        return;
    }
    PassBehind(tap, object);
}

// Goes through everything under the pointer and hands the tap to the nearest hidden point, even
// when other objects lie in front of it. With none there, nothing happens and no wrong tap is
// counted.
void LevelSession::MagnifierClick(PointerEventData* pointerData) {
    if (!pointerData) return;
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(pointerData->position)) {
        GameObject* object = hit.Object();
        if (!object) continue;
        LevelQuestionPoint* point = object->GetComponent<LevelQuestionPoint>();
        if (point && point->isHiddenPoint) {
            QuestionPointClick(point, pointerData, false, true);
            return;
        }
    }
}

// True tells the caller to carry out its action. False means the tap was outside the viewport or
// came at the wrong moment; in the second case it has already been handed to what lies behind
// target.
bool LevelSession::ActionPointClickCheck(Transform* target, PointerEventData* pointerData) {
    if (ended_) return false;
    const Tap tap(pointerData);
    if (!HitsViewport(tap)) return false;
    if (state == LevelState::QuestionPending) return true;
    if (state == LevelState::TipShowing && target && tipTarget.Get() == target) {
        LevelView::Picture().HideTip();
        // The view's return is started but not awaited, so the action can go ahead while the view
        // is still moving.
        Run(Logged(LevelView::Picture().ResetPos(), "Returning the view"));
        state = LevelState::QuestionPending;
        return true;
    }
    if (target) PassBehind(tap, target->GetGameObject());
    return false;
}

void LevelSession::FeaturePointClick(LevelFeaturePoint* point, PointerEventData* pointerData) {
    if (!point || ended_) return;
    const Tap tap(pointerData);
    if (!HitsViewport(tap)) return;
    GameObject* object = point->GetGameObject();
    if (NodeRunIncomplete(point)) {
        PassBehind(tap, object);
        return;
    }
    if (state == LevelState::TipShowing && tipTarget.Get() == point->GetTransform()) HideTipAndResume();
    if (state == LevelState::QuestionPending) {
        auto it = featureRoots.find(point->FeatureIndex);
        LevelFeatureScript* root = it == featureRoots.end() ? nullptr : it->second.Get();
        // An unknown index leaves the state at QuestionPending, so play goes on after the error is
        // logged.
        if (!root) {
            Log::Error(LevelName() + ": the feature point \"" + object->Name() + "\" opens the close-up " +
                       std::to_string(point->FeatureIndex) + ", which the level does not have");
            return;
        }
        // Set before the flow starts, so a second tap cannot open another close-up while this one
        // grows.
        state = LevelState::Animating;
        const Vector3 position = pointerData ? pointerData->pointerCurrentRaycast.worldPosition : Vector3{};
        Run(FeatureOpenFlow(root, position));
        return;
    }
    PassBehind(tap, object);
}

Task<void> LevelSession::FeatureOpenFlow(Ref<LevelFeatureScript> root, Vector3 position) {
    // Starts as a finished task, so that the mask still opens and the wait still ends if the
    // close-up has been destroyed.
    Task<void> grow = Tasks::Done();
    if (LevelFeatureScript* r = root.Get()) grow = r->OpenFeature(position);
    Task<void> both = Tasks::WhenAll(std::move(grow), LevelView::Picture().OpenFeatureMask());
    co_await Logged(std::move(both), "Opening the close-up");
    state = LevelState::QuestionPending;
}

// Closes a hint that points at this item, then collects it in the same call. Any other state than
// QuestionPending refuses the item, which also stops it from being collected twice while the flow
// runs.
void LevelSession::ItemCollect(Component* targetCell, Vector3 worldPosition, LevelItemPoint* itemPoint) {
    if (!itemPoint || ended_) return;
    if (state == LevelState::TipShowing && tipTarget.Get() == itemPoint->GetTransform()) HideTipAndResume();
    if (state != LevelState::QuestionPending) return;
    state = LevelState::Animating;
    Run(ItemCollectFlow(targetCell, worldPosition, itemPoint));
}

// A missing cell is logged, yet the item is still removed from the picture and the state is
// restored, so play is not held up.
Task<void> LevelSession::ItemCollectFlow(Ref<Component> cell, Vector3 position, Ref<LevelItemPoint> item) {
    if (cell)
        co_await Logged(LevelView::Items().ItemCellOnCollect(cell.Get(), position), "Collecting the item");
    else if (item)
        Log::Error(LevelName() + ": the item \"" + item->GetGameObject()->Name() + "\" has no item cell");
    co_await Logged(LevelView::Picture().ResetPos(), "Returning the view");
    state = LevelState::QuestionPending;
    if (item) item->GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Hints

LevelQuestionPoint* LevelSession::TipCandidate() const {
    LevelQuestionPoint* best = nullptr;
    std::int64_t bestKey = 0;
    for (const auto& ref : questionPoints) {
        LevelQuestionPoint* point = ref.Get();
        if (!point) continue;
        // Question first, then step: question 1 step 5 gives 105 and comes before question 2 step
        // 3 with 203. This order holds for steps from 0 to 99. On equal keys the point registered
        // first wins.
        const std::int64_t key = static_cast<std::int64_t>(point->TargetQuestion) * 100 + point->TargetStep;
        if (!best || key < bestKey) {
            best = point;
            bestKey = key;
        }
    }
    return best;
}

// Inside a close-up TipShowing is set at once; in the main area TipFlow sets it after the hint has
// been shown.
void LevelSession::ShowTip(Transform* target, bool inFeature) {
    if (inFeature) {
        LevelView::Picture().ShowTipInFeature(target);
        state = LevelState::TipShowing;
        return;
    }
    Run(TipFlow(target));
}

Task<void> LevelSession::TipFlow(Ref<Transform> target) {
    co_await Logged(LevelView::Picture().ShowTipInMainArea(target.Get()), "Showing the hint");
    // Until this line the Animating state set by TipButtonClick keeps taps from being taken as
    // answers.
    state = LevelState::TipShowing;
}

void LevelSession::TipButtonClick() {
    LevelInfo* entered = level.Get();
    if (!entered) return;
    if (entered->IsMiniGame()) {
        // A missing text becomes an empty string, so the notice still opens when the level lacks
        // one or both.
        const auto text = [entered](std::size_t i) {
            return i < entered->ErrorPointText.size() ? entered->ErrorPointText[i].ToLocalizeString() : std::string();
        };
        if (entered->ErrorPointText.size() < 2)
            Log::Error("Level \"" + entered->ID + "\": the hint and answer texts (ErrorPointText 0 and 1) are missing");
        Notices::Open(Notices::kHintAndAnswer, {}, text(0), text(1));
        return;
    }
    if (state != LevelState::QuestionPending) return;
    // Looked up before the advert, so the player is not asked to watch one when there is nothing
    // to hint at.
    LevelQuestionPoint* candidate = TipCandidate();
    if (!candidate) return;
    Ref<GameObject> candidateObject = candidate->GetGameObject();
    // The reward arrives later, when the play may be over or the point destroyed. The callback
    // therefore holds only weak references and checks them first.
    std::weak_ptr<LevelSession> self = weak_from_this();
    Adverts::Get().ShowRV(
        [self, candidateObject] {
            std::shared_ptr<LevelSession> session = self.lock();
            if (!session || session->Ended() || !candidateObject) return;
            TipRequirement start;
            start.target = candidateObject;
            // The hint may land on another object than the answer itself, so everything below uses
            // the resolved target.
            TipRequirement resolved = LevelManager::getTipRequirementPoint(start);
            GameObject* target = resolved.target.Get();
            if (!target) return;
            LevelInfo* current = session->level.Get();
            if (current && current->isItemLevel) LevelView::Items().CancelItemFocus();
            if (TipRequirementSetting* setting = target->GetComponent<TipRequirementSetting>())
                if (LevelItemPoint* item = setting->itemRequirement.Get())
                    if (item->TargetCell()) LevelView::Items().ItemCellOnFocus(item->TargetCell());
            // State and tipTarget are set before ShowTip, because the click methods compare the
            // tapped object with tipTarget once TipShowing is reached.
            session->state = LevelState::Animating;
            session->tipTarget = target->GetTransform();
            session->ShowTip(target->GetTransform(), false);
        },
        {}, LevelManager::kTipPlacement);
}

// ---------------------------------------------------------------------------------------------
// Answers and finishing

void LevelSession::StepFinish() { Run(StepFinishFlow()); }

Task<void> LevelSession::StepFinishFlow() {
    // Waits for both the view's return and a minimum pause, whichever takes longer.
    Task<void> both = Tasks::WhenAll(LevelView::Picture().ResetPos(),
                                     Task<void>::FromObservable(Tasks::Delay(LevelManager::kStepWaitSeconds)));
    co_await Logged(std::move(both), "Returning the view");
    step += 1;
    // With maxStep 2, the first answer makes step 1 and the question stays; the second makes it 2,
    // and the next question starts at step 0. Since question rises by one, the numbers in a level
    // must run on without gaps.
    if (step >= maxStep) {
        question += 1;
        questionPoints.erase(std::remove_if(questionPoints.begin(), questionPoints.end(),
                                            [](const Ref<LevelQuestionPoint>& p) { return !p; }),
                             questionPoints.end());
        // No points left in any question means the level is done. The flow returns without
        // restoring QuestionPending, so after an accepted last answer the state stays StepCorrect
        // until FinishFlow sets Finish.
        if (questionPoints.empty()) {
            Finish();
            LevelView::Hud().HideTitle();
            LevelView::TipButton().HideTipButton();
            LevelManager::RaiseQuestionChange();
            LevelManager::RaiseStepChanged();
            co_return;
        }
        step = 0;
        // Counted before the change is announced, so listeners see the new question together with
        // its own number of steps.
        maxStep = CountOfQuestion(question);
        LevelManager::RaiseQuestionChange();
        co_await Logged(LevelView::Hud().ShowSwitchTitleAnim(), "The next question's title");
    }
    LevelManager::RaiseStepChanged();
    state = LevelState::QuestionPending;
}

void LevelSession::SkipStage() {
    if (state != LevelState::QuestionPending) return;
    // StepFinishFlow adds one, so with maxStep 3 the step goes from 2 to 3 and the question ends.
    // As the point list is cleared too, this finishes the whole level and not just one question.
    step = maxStep - 1;
    questionPoints.clear();
    StepFinish();
}

// finished_ is set before the flow starts, so a repeated call cannot complete the level twice, and
// Fail is refused from this moment.
void LevelSession::Finish() {
    if (finished_) {
        Log::Warning("LevelManager: " + LevelName() + " is finished already; the second finish is ignored");
        return;
    }
    finished_ = true;
    Run(FinishFlow());
}

// The state becomes Finish only after the closing animation. The countdown also runs until then,
// and finished_ is what keeps a time-up during the animation from counting as a failure.
Task<void> LevelSession::FinishFlow() {
    if (TimelinePlayer* anim = finishAnim.Get()) {
        anim->Play();
        co_await Tasks::Delay(anim->Duration() + LevelManager::kFinishAnimExtraSeconds);
    }
    state = LevelState::Finish;
    StopTimer();
    // The level is marked complete before the success view opens.
    if (LevelInfo* entered = level.Get()) entered->Complete();
    LevelView::Finish().ShowSuccess();
}

// Stops the countdown so that time-up is not reported again each second. Neither finished_ nor
// state is changed here.
void LevelSession::Fail(LevelFailure why) {
    if (finished_) {
        Log::Warning("LevelManager: " + LevelName() + " is finished; its failure (" + ToString(why) + ") is ignored");
        return;
    }
    StopTimer();
    LevelView::Finish().ShowFailure(why);
}

// ---------------------------------------------------------------------------------------------
// Countdown

void LevelSession::StopTimer() {
    // A ticker_ of 0 means no countdown is running, so this may be called at any time.
    if (ticker_) engine_.Cancel(ticker_);
    ticker_ = 0;
}

// Sets the remaining time rather than adding to it: with 12 seconds left, AddTimer(30) leaves 30.
// Zero or less does nothing, so a level with TimeLimit 0 has no countdown.
void LevelSession::AddTimer(float seconds) {
    if (seconds <= 0 || ended_) return;
    timer = seconds;
    StopTimer();
    // Capturing this is sound because the destructor runs End, which cancels the ticker.
    ticker_ = engine_.Every(1.0, [this] {
        // An open notice pauses the countdown by skipping whole ticks. Otherwise 2.5 seconds go
        // 1.5, 0.5, -0.5 and fail on the third tick.
        if (Notices::IsOpen()) return;
        timer -= 1;
        if (timer <= 0) Fail(LevelFailure::TimeUp);
    });
}

}  // namespace tx
