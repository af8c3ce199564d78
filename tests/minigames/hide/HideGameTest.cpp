// The hide game on a small stage: a game built in code (two hiding places, one of them an L,
// three characters of two poses with a stacking point each, the seeker, the labels and
// buttons), entered as a mini-game level; pointer events are handed to the characters with
// screen points, the engine is stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/LevelView.h"
#include "level/core/LevelTestStage.h"
#include "minigames/hide/HideGameCharacterController.h"
#include "minigames/hide/HideGameController.h"
#include "minigames/hide/HideGeometry.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tx::test {
namespace {

using Kid = HideGameCharacterController;

std::vector<Vector2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

class HideGameTest : public ::testing::Test {
protected:
    HideGameTest() {
        // 100 × 100 pixels showing 10 units: 10 pixels a unit, the origin in the middle.
        Screen::Get().SetScreenSize(100, 100);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5);
        camera->GetTransform()->SetPosition({0, 0, -10});
        stage.Level(1)->targetSceneName = "HideScene";
        LevelManager::EnterLevel(stage.Level(1));
        stage.Step(2);
    }

    // Places: "Box" a 2 × 2 box centred at (−2, 0); "Ell" an L of (1..4) × (−2..2) without
    // its upper right quarter (3..4) × (0..2). Kids: two poses, a 0.6 × 1 upright and a 1 × 0.6
    // flat rectangle from their feet, a stacking point "Top" 1 unit up, each kid may stand
    // (pose 1) on any other standing upright (pose 0). Two phases of 3 s.
    HideGameController* Make(const std::function<void(HideGameController&)>& setup = {}) {
        Scene& holder = World::Get().CreateHolderScene("hide");
        GameObject* root = GameObject::CreateIn("Hide", holder);
        auto* game = root->AddComponent<HideGameController>();
        Transform* r = root->GetTransform();
        game->counterText = GameObject::Create("Counter", r)->AddComponent<Text>();
        game->backButton = GameObject::Create("Back", r)->AddComponent<Button>();
        game->tipButton = GameObject::Create("Tip", r)->AddComponent<Button>();
        game->tipCloseButton = GameObject::Create("TipClose", r)->AddComponent<Button>();
        game->tipPanel = GameObject::Create("TipPanel", r);
        game->animItem = GameObject::Create("Seeker", r)->AddComponent<SpriteRenderer>();
        game->animItemHidePos = GameObject::Create("Wait", r)->GetTransform();
        game->animItemShowPos = GameObject::Create("Look", r)->GetTransform();
        game->animItemShowPos->SetPosition({0, -4, 0});
        auto place = [&](const char* name, Vector3 at) {
            GameObject* o = GameObject::Create(name, r);
            o->GetTransform()->SetPosition(at);
            o->AddComponent<SpriteRenderer>();
            return o;
        };
        GameObject* box = place("Box", {-2, 0, 0});
        box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        GameObject* ell = place("Ell", {0, 0, 0});
        ell->AddComponent<PolygonCollider2D>()->SetPoints({{1, -2}, {4, -2}, {4, 0}, {3, 0}, {3, 2}, {1, 2}});
        GamePhase phase;
        phase.phaseColliders = {Ref<Collider2D>(box->GetComponent<Collider2D>()),
                                Ref<Collider2D>(ell->GetComponent<Collider2D>())};
        phase.phaseDuration = 3;
        phase.phaseMaxIndex = 2;
        game->gamePhases = {phase, phase};
        GameObject* kids = GameObject::Create("Kids", r);
        std::vector<Kid*> made;
        for (int i = 0; i < 3; ++i) {
            GameObject* k = GameObject::Create("Kid" + std::to_string(i + 1), kids->GetTransform());
            k->GetTransform()->SetLocalPosition({-3.0f + 1.5f * static_cast<float>(i), -4, 0});
            k->AddComponent<SortingGroup>()->SetSortingOrder(-i);
            Kid* kid = k->AddComponent<Kid>();
            GameObject* upright = GameObject::Create("Upright", k->GetTransform());
            upright->AddComponent<PolygonCollider2D>()->SetPoints(Rect(-0.3f, 0, 0.3f, 1));
            GameObject* flat = GameObject::Create("Flat", k->GetTransform());
            flat->AddComponent<PolygonCollider2D>()->SetPoints(Rect(-0.5f, 0, 0.5f, 0.6f));
            flat->SetActive(false);
            kid->stateGoList = {upright, flat};
            kid->failGo = GameObject::Create("Caught", k->GetTransform());
            kid->failGo->SetActive(false);
            GameObject::Create("Top", k->GetTransform())->GetTransform()->SetLocalPosition({0, 1, 0});
            made.push_back(kid);
            game->characters.emplace_back(kid);
        }
        for (Kid* kid : made)
            for (Kid* other : made)
                if (other != kid) {
                    StackData entry;
                    entry.stackTarget = Ref<Kid>(other);
                    entry.thisStarkIndex = 1;
                    entry.targetStackIndex = 0;
                    entry.stackPosTr = other->GetTransform()->Find("Top");
                    kid->stackData.push_back(entry);
                }
        if (setup) setup(*game);
        GameObject* copy = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        stage.Step(2);  // the first frame: the first phase begins
        return copy->GetComponent<HideGameController>();
    }
    static Kid* K(HideGameController* game, int n) { return game->Characters()[static_cast<std::size_t>(n - 1)]; }
    static Vector2 Screen(Vector2 world) { return {world.x * 10 + 50, world.y * 10 + 50}; }
    static Vector2 Feet(Kid* kid) { return kid->GetTransform()->Position().XY(); }
    static void Tap(Kid* kid) {
        PointerEventData data;
        kid->OnPointerClick(data);
    }
    // A whole drag by a point 0.2 above the feet, so that the feet end at `to`.
    static void Drag(Kid* kid, Vector2 to, bool end = true) {
        PointerEventData data;
        data.position = Screen(Feet(kid) + Vector2{0, 0.2f});
        kid->OnInitializePotentialDrag(data);
        kid->OnBeginDrag(data);
        data.position = Screen(to + Vector2{0, 0.2f});
        kid->OnDrag(data);
        if (end) kid->OnEndDrag(data);
    }
    static void Place(Kid* kid, Vector2 at) { kid->GetTransform()->SetPosition({at.x, at.y, 0}); }
    static int Order(Kid* kid) { return kid->Group()->SortingOrder(); }

    LevelStage stage;
};

TEST_F(HideGameTest, TheCountdownShowsEachSecondAndTheSeekerComesAtZero) {
    HideGameController* game = Make();
    EXPECT_EQ(game->counterText->GetText(), "距离被发现还有：<color=red>3s</color>");
    stage.StepSeconds(1.02);
    EXPECT_EQ(game->TimerValue(), 2);
    EXPECT_EQ(game->counterText->GetText(), "距离被发现还有：<color=red>2s</color>");
    stage.StepSeconds(1.9);
    EXPECT_EQ(game->TimerValue(), 1);
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Hiding) << "still hiding after 2.9 s";
    stage.StepSeconds(0.15);
    // A phase of 3 s lasts 3 s: the count shows 0 as the seeker sets out.
    EXPECT_EQ(game->counterText->GetText(), "距离被发现还有：<color=red>0s</color>");
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Seeking);
    EXPECT_FALSE(game->tipButton->GetGameObject()->ActiveSelf());
    for (Kid* kid : game->Characters()) EXPECT_TRUE(kid->Locked());
}

TEST_F(HideGameTest, TheTipHoldsOnlyTheGamesOwnCountdownAndTheKidsStillMove) {
    HideGameController* game = Make();
    GameObject* other = GameObject::Create("Elsewhere");
    Tweens::MoveX(other->GetTransform(), 10, 2.0);
    ASSERT_TRUE(game->tipButton->Press());
    stage.Step(1);
    EXPECT_EQ(stage.adPlacements, std::vector<std::string>{"tishi"});
    EXPECT_TRUE(game->tipPanel->ActiveSelf());
    EXPECT_TRUE(game->GamePause());
    stage.StepSeconds(5);
    EXPECT_EQ(game->TimerValue(), 3);
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Hiding);
    EXPECT_FLOAT_EQ(other->GetTransform()->Position().x, 10) << "other tweens run on";
    Drag(K(game, 1), {-2, -0.5f});
    EXPECT_NEAR(Feet(K(game, 1)).x, -2, 1e-4);
    ASSERT_TRUE(game->tipCloseButton->Press());
    stage.Step(1);
    EXPECT_FALSE(game->tipPanel->ActiveSelf());
    EXPECT_FALSE(game->GamePause());
    stage.StepSeconds(1.02);
    EXPECT_EQ(game->TimerValue(), 2);
}

// Who is found: a table of placements of the three kids (feet; pose 0 upright unless flat).
TEST_F(HideGameTest, TheSeekerFindsKidsOutsideOrOverlappingUnlessStacked) {
    struct Case {
        const char* name;
        Vector2 a, b, c;
        bool bFlat, stackBOnA, cFlat;
        bool hidden;
    };
    const Case cases[] = {
        {"each inside, apart", {-2.5f, -1}, {-1.5f, -1}, {2, -2}, false, false, false, true},
        {"touching the place's edge is inside", {-2.7f, -1}, {-1.3f, 0}, {2, -2}, false, false, false, true},
        {"one corner out of the box", {-2.8f, -1}, {-1.5f, -1}, {2, -2}, false, false, false, false},
        {"two kids overlapping", {-2.5f, -1}, {-2.0f, -1}, {2, -2}, false, false, false, false},
        {"two kids overlapping, stacked", {-2.5f, -1}, {-2.5f, 0}, {2, -2}, true, true, false, true},
        {"a corner in the L's notch", {-2.5f, -1}, {-1.5f, -1}, {3, -0.3f}, false, false, true, false},
        {"in the L's other arm", {-2.5f, -1}, {-1.5f, -1}, {2, 0.8f}, false, false, false, true},
    };
    HideGameController* game = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Kid* kid : game->Characters()) kid->ResetPos();
        Place(K(game, 1), c.a);
        if (c.bFlat) Tap(K(game, 2));
        if (c.cFlat) Tap(K(game, 3));
        if (c.stackBOnA) {
            Drag(K(game, 2), c.b);
            ASSERT_EQ(K(game, 2)->StackTo(), K(game, 1));
        } else {
            Place(K(game, 2), c.b);
        }
        Place(K(game, 3), c.c);
        EXPECT_EQ(game->Judge(), c.hidden);
    }
}

TEST_F(HideGameTest, InsideTestsEdgesSoAConcavePlaceDoesNotHoldWhatCrossesItsNotch) {
    HideGameController* game = Make();
    // An outline whose four corners lie in the L while its top edge runs through the notch.
    const std::vector<Vector2> ell{{1, -2}, {4, -2}, {4, 0}, {3, 0}, {3, 2}, {1, 2}};
    EXPECT_TRUE(HideGeometry::Inside(Rect(1.5f, -1.5f, 2.5f, 1.5f), ell));
    EXPECT_TRUE(HideGeometry::Inside(Rect(1, -2, 4, 0), ell)) << "edge to edge";
    EXPECT_FALSE(HideGeometry::Inside({{1.5f, -1}, {3.8f, -1}, {2.9f, 1.9f}}, ell)) << "a corner in the notch";
    // A U: a slot (3..3.5) × (0..2) cut from the top of (2..4) × (−2..2).
    const std::vector<Vector2> u{{2, -2}, {4, -2}, {4, 2}, {3.5f, 2}, {3.5f, 0}, {3, 0}, {3, 2}, {2, 2}};
    EXPECT_FALSE(HideGeometry::Inside(Rect(2.5f, -1, 3.8f, 1.5f), u))
        << "every corner in an arm or the bottom, but the top edge bridges the slot";
    EXPECT_TRUE(HideGeometry::Inside(Rect(2.5f, -1, 3.8f, -0.2f), u));
    EXPECT_FALSE(HideGeometry::Inside(Rect(0, 0, 1, 1), {{0, 0}, {1, 0}})) << "not a polygon";
    (void)game;
}

TEST_F(HideGameTest, TapsCyclePosesAndBringTheKidToTheFrontButNotWhileStackedDraggedOrLocked) {
    HideGameController* game = Make();
    Kid* a = K(game, 1);
    Kid* b = K(game, 2);
    Kid* c = K(game, 3);
    Tap(c);
    EXPECT_EQ(c->PoseIndex(), 1);
    EXPECT_FALSE(c->stateGoList[0]->ActiveSelf());
    EXPECT_TRUE(c->stateGoList[1]->ActiveSelf());
    EXPECT_EQ(Order(c), 0);
    EXPECT_EQ(Order(a), -1);
    EXPECT_EQ(Order(b), -2);
    Tap(c);
    EXPECT_EQ(c->PoseIndex(), 0) << "two poses in this phase: back to the first";

    // Stacked: b (flat) on a; neither changes pose.
    Place(a, {-2, -1});
    Tap(b);
    Drag(b, {-2, 0.1f});
    ASSERT_EQ(b->StackTo(), a);
    EXPECT_EQ(Order(b), Order(a) - 1) << "drawn just behind the one it stands on";
    Tap(a);
    Tap(b);
    EXPECT_EQ(a->PoseIndex(), 0);
    EXPECT_EQ(b->PoseIndex(), 1);

    // While dragged, and once locked.
    Drag(c, {2, -1}, false);
    Tap(c);
    EXPECT_EQ(c->PoseIndex(), 0);
    PointerEventData data;
    c->OnEndDrag(data);
    c->StopDrag();
    Tap(c);
    EXPECT_EQ(c->PoseIndex(), 0);
}

TEST_F(HideGameTest, DragsKeepTheGripCarryTheStackedAndStackNearAMatchingPoint) {
    HideGameController* game = Make();
    Kid* a = K(game, 1);
    Kid* b = K(game, 2);
    // The hiding places go over the kids, half see-through, once a drag may begin.
    Drag(a, {-2, -1});
    for (const Ref<Collider2D>& place : game->gamePhases[0].phaseColliders) {
        const auto* sprite = place->GetGameObject()->GetComponent<SpriteRenderer>();
        EXPECT_EQ(sprite->SortingLayer(), *SortingLayers::ValueOf("GameUi"));
        EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.6f);
    }
    EXPECT_NEAR(Feet(a).x, -2, 1e-4);
    EXPECT_NEAR(Feet(a).y, -1, 1e-4);
    // Kept within 3 units of the parent's origin.
    Drag(a, {4.5f, 4});
    EXPECT_NEAR(Feet(a).x, 3, 1e-4);
    EXPECT_NEAR(Feet(a).y, 3, 1e-4);
    Drag(a, {-2, -1});

    // Dropped 0.6 from the point: no stack; 0.4: stacked, snapped onto the point.
    Tap(b);
    Drag(b, {-1.4f, 0});
    EXPECT_EQ(b->StackTo(), nullptr);
    Drag(b, {-1.65f, 0.2f});
    ASSERT_EQ(b->StackTo(), a);
    EXPECT_EQ(a->StackFrom(), b);
    EXPECT_NEAR(Feet(b).x, -2, 1e-4);
    EXPECT_NEAR(Feet(b).y, 0, 1e-4);
    // Dragging the lower kid carries the upper one.
    Drag(a, {-1.5f, -1.5f});
    EXPECT_NEAR(Feet(b).x, -1.5f, 1e-4);
    EXPECT_NEAR(Feet(b).y, -0.5f, 1e-4);
    EXPECT_EQ(b->StackTo(), a);
    // Dragging the upper kid takes it off.
    Drag(b, {2, -1});
    EXPECT_EQ(b->StackTo(), nullptr);
    EXPECT_EQ(a->StackFrom(), nullptr);
    // An upright kid does not stack (the entries want pose 1).
    Tap(b);
    Drag(b, {-1.5f, -0.5f});
    EXPECT_EQ(b->StackTo(), nullptr);
}

TEST_F(HideGameTest, StacksNeverLoopAndATargetCarriesOneAtATime) {
    HideGameController* game = Make();
    Kid* a = K(game, 1);
    Kid* b = K(game, 2);
    Kid* c = K(game, 3);
    Place(a, {-2, -2});
    Tap(b);
    Drag(b, {-2, -1});
    ASSERT_EQ(b->StackTo(), a);
    // c may not stand on a too: a carries b already.
    Tap(c);
    Drag(c, {-2, -1});
    EXPECT_EQ(c->StackTo(), nullptr);
    EXPECT_EQ(a->StackFrom(), b);
    // Nor may a stand on b, which stands on it: with an entry that fits (a upright onto b
    // flat, b's point at a's feet) the chain would close.
    a->stackData.front().thisStarkIndex = 0;
    a->stackData.front().targetStackIndex = 1;
    b->GetTransform()->Find("Top")->SetLocalPosition({0, -1, 0});
    Drag(a, Feet(a));
    EXPECT_EQ(a->StackTo(), nullptr) << "a loop a → b → a was made";
    EXPECT_EQ(b->StackTo(), a);
    // Following a chain ends however it is walked.
    a->FollowStack();
    b->FollowStack();
    EXPECT_EQ(b->StackTo(), a);
}

TEST_F(HideGameTest, ADragCutOffByTheSeekerEndsAndTheKidTakesTapsInTheNextPhase) {
    HideGameController* game = Make();
    // Everyone hidden but kid 3, dragged into the L and still held when the time is up.
    Place(K(game, 1), {-2.5f, -1});
    Place(K(game, 2), {-1.5f, -1});
    Drag(K(game, 3), {2, -1.5f}, false);
    ASSERT_TRUE(K(game, 3)->IsDragging());
    stage.StepSeconds(3.1);
    EXPECT_FALSE(K(game, 3)->IsDragging()) << "the seeker's lock ended the drag";
    PointerEventData data;
    K(game, 3)->OnEndDrag(data);  // the finger lifts later: ignored while locked
    stage.StepSeconds(1.5 + 1.0 + 1.0 + 0.2);
    ASSERT_EQ(game->CurrentPhaseIndex(), 1u) << "phase 1 passed";
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Hiding);
    for (Kid* kid : game->Characters()) {
        EXPECT_FALSE(kid->Locked());
        EXPECT_EQ(kid->GetTransform()->LocalPosition(), kid->InitPos());
    }
    Tap(K(game, 3));
    EXPECT_EQ(K(game, 3)->PoseIndex(), 1);
    EXPECT_TRUE(game->tipButton->GetGameObject()->ActiveSelf());
}

TEST_F(HideGameTest, AllPhasesPassedFinishTheLevelAndBeingSeenFailsItAsCaught) {
    {
        HideGameController* game = Make();
        for (int phase = 0; phase < 2; ++phase) {
            SCOPED_TRACE(phase);
            Place(K(game, 1), {-2.5f, -1});
            Place(K(game, 2), {-1.5f, -1});
            Place(K(game, 3), {2, -1.5f});
            stage.StepSeconds(3.1 + 1.5 + 1.0 + 1.0 + 0.2);
        }
        EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Finished);
        EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
        EXPECT_TRUE(stage.Level(1)->Completed());
        Object::Destroy(game->GetGameObject());
        stage.Step(2);
    }
    LevelManager::EnterLevel(stage.Level(1));
    stage.Step(2);
    stage.finishPanels.clear();
    HideGameController* game = Make();
    Place(K(game, 1), {-2.5f, -1});
    stage.StepSeconds(3.1 + 1.5 + 1.0 + 0.1);
    EXPECT_EQ(game->CurrentStage(), HideGameController::Stage::Caught);
    stage.StepSeconds(0.2);
    for (Kid* kid : game->Characters()) {
        EXPECT_TRUE(kid->failGo->ActiveSelf());
        EXPECT_FALSE(kid->stateGoList[0]->ActiveSelf());
    }
    EXPECT_TRUE(stage.failures.empty()) << "the page waits a second";
    stage.StepSeconds(1.05);
    EXPECT_EQ(stage.failures, std::vector<LevelFailure>{LevelFailure::Caught});
    EXPECT_FALSE(LevelSecondChance::Get().Offers(LevelFailure::Caught)) << "the game offers no revival";
    EXPECT_FALSE(game->tipButton->Press()) << "no tip once caught";
}

}  // namespace
}  // namespace tx::test
