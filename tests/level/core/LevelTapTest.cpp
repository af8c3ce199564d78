/*
 * Sends taps to the points of a started level and checks which count, which are wrong and which
 * are handed on. A tap carries the objects hit, front to back, and LevelManager judges it by the
 * level's state: QuestionPending lets it act, TipShowing only on the hinted target, and otherwise
 * the next object behind receives it. Besides answers, error points and hidden points, the tests
 * cover action points, items, close-ups and the hint, which follows prerequisites to whatever must
 * be tapped first. LevelStage records sounds, ads and views, and small item-bar views are seated
 * where a test needs one.
 */
#include <gtest/gtest.h>

#include "level/LevelActionPoint.h"
#include "platform/assets/AudioClip.h"
#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelItemPoint.h"
#include "level/TipRequirementSetting.h"
#include "level/ValidLevelActionClickCheck.h"
#include "level/core/LevelTestStage.h"
#include "localisation/LocalisationTestSupport.h"
#include "nodes/EventMessageSetup.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace tx::test {
namespace {

// A started level with two answers of question 1 ("P1", "P2"), one of question 2 ("P3"), an
// error point "E1", a hidden point "P4" and an object behind everything that counts the taps
// handed to it.
class LevelTap : public ::testing::Test {
protected:
    void SetUp() override {
        stage.EnterAndStart(stage.Level(1), [this] {
            p1 = stage.Question("P1", 1, 1);
            p2 = stage.Question("P2", 1, 2);
            p3 = stage.Question("P3", 2, 1);
            // The fourth argument makes an error point and the fifth a hidden one, as the last
            // call here shows.
            e1 = stage.Question("E1", 1, 0, true);
            hidden = stage.Question("P4", 1, 3, false, true);
            for (auto* p : {p1, p2, p3, e1, hidden}) p->GetGameObject()->AddComponent<BoxCollider2D>();
        });
        behind = GameObject::Create("Behind")->AddComponent<ClickCounter>();
        // On failure this assertion returns from the function, which a constructor does not allow,
        // so the setup has to stay in SetUp.
        ASSERT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    }
    void TapOn(LevelQuestionPoint* point, bool outside = false) {
        // The counter is the last in the hit list, so its clicks tell how many taps were handed
        // on.
        auto tap = stage.Tap({point->GetGameObject(), behind->GetGameObject()}, outside);
        point->OnPointerClick(*tap);
    }
    LevelStage stage;
    LevelQuestionPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *e1 = nullptr, *hidden = nullptr;
    ClickCounter* behind = nullptr;
};

TEST_F(LevelTap, ErrorPointsAreNotAnswersAndHiddenPointsCountTowardsTheirQuestion) {
    EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 3);  // P1, P2, P4
    // P1 to P4 are listed, whatever their question, and E1 is not; the maximum step above counts
    // question 1 alone.
    EXPECT_EQ(LevelManager::QuestionPoints().size(), 4u);
}

TEST_F(LevelTap, ATapOutsideTheViewportIsIgnored) {
    // Such a tap is dropped completely: it neither counts as an answer nor reaches the object
    // behind.
    TapOn(p1, /*outside=*/true);
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_EQ(behind->clicks, 0);
    EXPECT_TRUE(stage.view.empty());
}

TEST_F(LevelTap, AnErrorPointGivesTheFailureFeedbackThenItsCloseUpAndCountsNothing) {
    TapOn(e1);
    EXPECT_EQ(stage.vibrations, 1);
    EXPECT_EQ(stage.Sounds(10015), 1);
    EXPECT_EQ(stage.view, std::vector<std::string>{"ShowFeature:E1"});
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);  // the close-up closed at once here
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1);
}

TEST_F(LevelTap, TheErrorPointCloseUpKeepsTheStateWrongClickUntilItCloses) {
    // Holding the close-up open makes the state in between visible; without this it closes at
    // once, as in the test above.
    stage.holdFeature = true;
    TapOn(e1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::WrongClick);
    TapOn(p1);  // taps meanwhile are handed on
    EXPECT_EQ(behind->clicks, 1);
    ASSERT_TRUE(stage.closeFeature);
    stage.closeFeature();
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
}

TEST_F(LevelTap, ABackgroundTapIsAWrongTapOnlyWhileAnAnswerIsAwaited) {
    auto tap = stage.Tap({});
    LevelManager::MainAreaClick(tap.get());
    EXPECT_EQ(stage.Sounds(10015), 1);
    LevelManager::SetCurrentLevelState(LevelState::Animating);
    LevelManager::MainAreaClick(tap.get());
    EXPECT_EQ(stage.Sounds(10015), 1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Animating);
}

struct StateCase {
    LevelState state;
};

TEST_F(LevelTap, StatesOtherThanQuestionPendingHandTheTapOnAndChangeNothing) {
    for (LevelState state : {LevelState::StepCorrect, LevelState::Animating, LevelState::WrongClick, LevelState::Finish,
                             LevelState::EnteringScene, LevelState::TipShowing}) {
        SCOPED_TRACE(ToString(state));
        LevelManager::SetCurrentLevelState(state);
        // The clicks add up over the loop, so each round compares with its own start.
        const int before = behind->clicks;
        TapOn(p1);
        // Waits past the half second of a step, so an answer wrongly accepted would have counted
        // by now.
        stage.StepSeconds(1);
        EXPECT_EQ(behind->clicks, before + 1);
        EXPECT_EQ(LevelManager::CurrentLevelState(), state);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        EXPECT_EQ(LevelManager::QuestionPoints().size(), 4u);
    }
}

TEST_F(LevelTap, ATapDuringAnotherAnswersAnimationIsHandedOn) {
    TapOn(p1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::StepCorrect);
    TapOn(p2);
    EXPECT_EQ(behind->clicks, 1);
    // The refused tap on P2 does not disturb P1: one step counts, and the list goes from four
    // points to three.
    stage.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
    EXPECT_EQ(LevelManager::QuestionPoints().size(), 3u);
}

TEST_F(LevelTap, AHiddenPointPassesADirectTapOnAndTheMagnifierFindsIt) {
    TapOn(hidden);
    EXPECT_EQ(behind->clicks, 1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);

    // The magnifier lies over the point: the first hidden point under it is the answer.
    GameObject* magnifier = GameObject::Create("Magnifier");
    // P1 is hit ahead of the hidden point but is not taken: the magnifier looks for hidden points
    // only.
    auto tap = stage.Tap({magnifier, p1->GetGameObject(), hidden->GetGameObject()});
    LevelManager::MagnifierClick(tap.get());
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::StepCorrect);
    stage.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
    auto points = LevelManager::QuestionPoints();
    EXPECT_EQ(std::count(points.begin(), points.end(), hidden), 0);
    EXPECT_TRUE(std::count(points.begin(), points.end(), p1));
}

TEST_F(LevelTap, PassingOnReachesOnlyTheFirstObjectBehindAndNothingWhenTheTargetIsNotHit) {
    ClickCounter* farther = GameObject::Create("Farther")->AddComponent<ClickCounter>();
    // Three objects lie one behind the other, so the count of farther shows whether a tap went on
    // past the first one.
    auto tap = stage.Tap({p1->GetGameObject(), behind->GetGameObject(), farther->GetGameObject()});
    LevelManager::passRaycastBehind(tap.get(), p1->GetGameObject());
    EXPECT_EQ(behind->clicks, 1);
    EXPECT_EQ(farther->clicks, 0);
    LevelManager::passRaycastBehind(tap.get(), p3->GetGameObject());       // not under the pointer
    LevelManager::passRaycastBehind(tap.get(), farther->GetGameObject());  // nothing behind it
    EXPECT_EQ(behind->clicks, 1);
    EXPECT_EQ(farther->clicks, 0);
}

TEST_F(LevelTap, AnActionPointRunsOnlyWhileAnAnswerIsAwaited) {
    test::SheetFolder sheets;  // the caption is a language-sheet text
    sheets.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nDrawer_Action,打开抽屉\n");
    sheets.WriteController("\"Assets/Localisation/S.asset\"");
    auto table = sheets.Load();
    ASSERT_NE(table, nullptr);
    table->Initialize();
    GameObject* cover = GameObject::Create("Cover");
    LevelActionPoint* action = stage.MakePoint<LevelActionPoint>(
        "Drawer", [](GameObject&, LevelActionPoint& a) { a.description = MLSID("Drawer_Action"); });
    action->CloseObjects.emplace_back(cover);
    auto tap = stage.Tap({action->GetGameObject(), behind->GetGameObject()});

    LevelManager::SetCurrentLevelState(LevelState::Animating);
    action->OnPointerClick(*tap);
    EXPECT_TRUE(action->GetGameObject()->ActiveSelf());
    EXPECT_EQ(behind->clicks, 1);

    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    action->OnPointerClick(*tap);
    EXPECT_FALSE(action->GetGameObject()->ActiveSelf()) << "each action runs once";
    EXPECT_EQ(stage.intros, std::vector<std::string>{"打开抽屉"}) << "the sheet's text";
    // An action that runs takes the tap, so the count is still 1 from the refused try before.
    EXPECT_EQ(behind->clicks, 1);
}

TEST_F(LevelTap, AnActionPointsSoundIsLoadedWhenItRunsAndGivenBackWithThePoint) {
    const std::string key = "Assets/Levels/Test/Drawer.wav";
    // The stage's assets use this factory for the key, and count its loads and releases. The cast
    // gives the lambda the return type Object*.
    stage.assets->entries[key] = {[] {
        return static_cast<Object*>(new AudioClip("Drawer", AudioClip::Format{AudioEncoding::Wav, 1, 22050, 2205}, {}));
    }};
    LevelActionPoint* action = stage.MakePoint<LevelActionPoint>(
        "Drawer", [&](GameObject&, LevelActionPoint& a) { a.soundClip = key; });
    auto tap = stage.Tap({action->GetGameObject()});
    action->OnPointerClick(*tap);
    stage.Step(3);
    EXPECT_EQ(stage.assets->loads[key], 1);
    EXPECT_EQ(stage.assets->releases[key], 0) << "given back while it may still play";

    // The point holds its clip until it is destroyed, and then the one load is matched by one
    // release.
    Object::Destroy(action->GetGameObject());  // the level's picture goes
    stage.Step(1);
    EXPECT_EQ(stage.assets->releases[key], 1);
}

TEST_F(LevelTap, AnActionRevealingALaterQuestionsPointWaitsForThatQuestion) {
    LevelActionPoint* action = stage.MakePoint<LevelActionPoint>("Box");
    // P3 belongs to question 2, so during question 1 the action is refused. The refusal does not
    // use it up: the same tap works once question 2 is current.
    action->OpenObjects.emplace_back(p3->GetGameObject());
    auto tap = stage.Tap({action->GetGameObject()});
    action->OnPointerClick(*tap);
    EXPECT_TRUE(action->GetGameObject()->ActiveSelf());
    LevelManager::SetCurrentLevelQuestion(2);
    action->OnPointerClick(*tap);
    EXPECT_FALSE(action->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(p3->GetGameObject()->ActiveSelf());
}

TEST_F(LevelTap, TheNodeCheckJudgesTheLastEventsPointerData) {
    GameObject* object = GameObject::Create("Lever");
    auto* check = object->AddComponent<ValidLevelActionClickCheck>();
    EXPECT_FALSE(check->Check()) << "no event setup: empty pointer data is not a valid tap";
}

TEST_F(LevelTap, WhileAHintIsShownOnlyTheHintedPointTakesTheTapAndItCounts) {
    stage.grantAds = true;
    LevelManager::TipButtonClick();
    ASSERT_EQ(stage.adPlacements, std::vector<std::string>{"tishi"});
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::TipShowing);
    // P1 is step 1 of question 1; P2 comes later by its step and P3 by its question.
    EXPECT_EQ(LevelManager::TipTarget(), p1->GetTransform()) << "the lowest question and step";

    TapOn(p2);
    EXPECT_EQ(behind->clicks, 1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::TipShowing);

    TapOn(p1);
    // The second search begins at HideTip, so it finds the close-up only if that came after the
    // hint was hidden.
    const auto hide = std::find(stage.view.begin(), stage.view.end(), "HideTip");
    ASSERT_NE(hide, stage.view.end());
    EXPECT_NE(std::find(hide, stage.view.end(), "ShowFeature:P1"), stage.view.end())
        << "the hint ends, then the tap counts";
    stage.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
}

TEST_F(LevelTap, TheHintButtonDoesNothingOutsideQuestionPendingOrWithoutAReward) {
    LevelManager::SetCurrentLevelState(LevelState::Animating);
    LevelManager::TipButtonClick();
    EXPECT_TRUE(stage.adPlacements.empty());

    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    stage.grantAds = false;
    LevelManager::TipButtonClick();
    EXPECT_EQ(stage.adPlacements.size(), 1u);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
}

TEST_F(LevelTap, TheHintFollowsPrerequisitesToTheActionPointAndTappingItEndsTheHint) {
    LevelActionPoint* action = stage.MakePoint<LevelActionPoint>("Curtain");
    action->OpenObjects.emplace_back(p1->GetGameObject());
    auto* setting = p1->GetGameObject()->AddComponent<TipRequirementSetting>();
    // P1 now depends on the curtain, so the hint points at the action instead of the answer. Once
    // the action has run, the requirement is met.
    setting->requirements.push_back(TipRequirement{action->GetGameObject()});

    LevelManager::TipButtonClick();
    EXPECT_EQ(LevelManager::TipTarget(), action->GetTransform());
    ASSERT_EQ(LevelManager::CurrentLevelState(), LevelState::TipShowing);

    auto tap = stage.Tap({action->GetGameObject()});
    // The hint takes a tap on its target even when that is no answer, and the state goes back to
    // QuestionPending, not to StepCorrect.
    action->OnPointerClick(*tap);
    EXPECT_FALSE(action->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_TRUE(setting->RequirementMeet());
}

TEST_F(LevelTap, APrerequisiteLoopIsReportedAndEnds) {
    GameObject* a = GameObject::Create("A");
    auto* sa = a->AddComponent<TipRequirementSetting>();
    GameObject* b = GameObject::Create("B");
    auto* sb = b->AddComponent<TipRequirementSetting>();
    sa->requirements.push_back(TipRequirement{b});
    sb->requirements.push_back(TipRequirement{a});
    auto* sp = p1->GetGameObject()->AddComponent<TipRequirementSetting>();
    // The chain runs from P1 to A, to B and back to A, so following it without noticing the return
    // would not end.
    sp->requirements.push_back(TipRequirement{a});
    TipRequirement start{p1->GetGameObject()};
    TipRequirement resolved = LevelManager::getTipRequirementPoint(start);
    // Either object is accepted: what matters is that the search returns, with a member of the
    // loop.
    EXPECT_TRUE(resolved.target.Get() == a || resolved.target.Get() == b);
}

TEST_F(LevelTap, ItemCollectionAnimatesThenSwitchesTheItemOff) {
    LevelItemPoint* item = stage.MakePoint<LevelItemPoint>("Key");
    GameObject* cellObject = GameObject::Create("Cell");
    auto* cell = cellObject->AddComponent<ClickCounter>();  // stands in for the item cell
    item->SetTargetCell(cell);
    struct Bar : LevelItemBarView {
        // Returns a finished task, so the collection goes on without waiting for a flight; flown
        // tells whether the call came with the cell set on the item.
        Task<void> ItemCellOnCollect(Component* c, Vector3) override {
            flown = c == cell;
            return Tasks::Done();
        }
        Component* cell = nullptr;
        bool flown = false;
    } bar;
    bar.cell = cell;
    Seating seat = Seat<LevelItemBarView>::Take(bar);
    const bool& flown = bar.flown;
    auto tap = stage.Tap({item->GetGameObject()});
    // Items obey the same state rule as answers: the first tap leaves the item on, the second
    // collects it.
    LevelManager::SetCurrentLevelState(LevelState::StepCorrect);
    item->OnPointerClick(*tap);
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    item->OnPointerClick(*tap);
    // Collecting is a flow that needs frames to end, and only then is the item expected to be off.
    stage.Step(3);
    EXPECT_TRUE(flown);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
}

TEST_F(LevelTap, AFeaturePointOpensTheCloseUpWithTheSameIndex) {
    // The point finds its close-up by the shared index 2; the names play no part in it.
    LevelFeatureScript* root = stage.MakePoint<LevelFeatureScript>(
        "Drawer inside", [](GameObject&, LevelFeatureScript& f) { f.FeatureIndex = 2; });
    LevelFeaturePoint* point = stage.MakePoint<LevelFeaturePoint>(
        "Drawer", [](GameObject&, LevelFeaturePoint& f) { f.FeatureIndex = 2; });
    LevelFeaturePoint* broken = stage.MakePoint<LevelFeaturePoint>(
        "Cupboard", [](GameObject&, LevelFeaturePoint& f) { f.FeatureIndex = 7; });
    stage.Step(2);  // the close-up registers on its first frame and switches itself off
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelManager::FeatureRoot(2), root);

    {
        // The capture covers just this tap. The message must name the level, the point and the
        // missing index, so that the wrong entry can be found.
        LogCapture log({LogLevel::Error});
        auto tap = stage.Tap({broken->GetGameObject()});
        LevelManager::LevelFeaturePointClick(broken, tap.get());  // no close-up 7: nothing opens
        EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
        EXPECT_TRUE(log.Contains("Level \"L1\"") && log.Contains("\"Cupboard\"") && log.Contains("close-up 7"));
    }

    auto tap = stage.Tap({point->GetGameObject()});
    point->OnPointerClick(*tap);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Animating);
    EXPECT_TRUE(root->GetGameObject()->ActiveSelf());
    // While the close-up opens the state is Animating and other taps are not accepted; half a
    // second is enough for QuestionPending to return.
    stage.StepSeconds(0.5);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
}

TEST_F(LevelTap, AnItemPrerequisiteIsHintedUntilCollectedThenSelectedForThePlayer) {
    stage.Level(1)->isItemLevel = true;
    LevelItemPoint* item = stage.MakePoint<LevelItemPoint>("Torch");
    auto* cell = GameObject::Create("Cell")->AddComponent<ClickCounter>();
    item->SetTargetCell(cell);
    auto* setting = p1->GetGameObject()->AddComponent<TipRequirementSetting>();
    // Makes P1 depend on the item. While the item is active the hint points at it; once it is off
    // it counts as collected, and the hint goes to P1 with the item's cell selected.
    setting->itemRequirement = item;
    struct Bar : LevelItemBarView {
        void ItemCellOnFocus(Component* c) override { focused.push_back(c); }
        void CancelItemFocus() override { ++cancels; }
        std::vector<Component*> focused;
        int cancels = 0;
    } bar;
    Seating seat = Seat<LevelItemBarView>::Take(bar);
    const std::vector<Component*>& focused = bar.focused;
    const int& cancels = bar.cancels;

    LevelManager::TipButtonClick();
    EXPECT_EQ(LevelManager::TipTarget(), item->GetTransform()) << "the item is still to be collected";
    EXPECT_TRUE(focused.empty());

    // The first hint is still showing, and a new one is refused outside QuestionPending, so the
    // state is set back by hand.
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    item->GetGameObject()->SetActive(false);  // collected
    LevelManager::TipButtonClick();
    EXPECT_EQ(LevelManager::TipTarget(), p1->GetTransform());
    EXPECT_EQ(focused, std::vector<Component*>{cell}) << "the needed tool is selected in the item bar";
    // One cancel for each of the two requests, the first included, although that one selects
    // nothing.
    EXPECT_EQ(cancels, 2);
}

TEST_F(LevelTap, AnActionShowsAnInvisibleTapTargetWithoutFadingItIn) {
    GameObject* invisible = GameObject::Create("Invisible");
    invisible->SetActive(false);
    auto* sprite = invisible->AddComponent<SpriteRenderer>();
    // An alpha of 0 is what tells this tap target from a picture; fading it in would make it
    // visible to the player.
    sprite->SetColor(Color{0, 0, 0, 0});
    GameObject* visible = GameObject::Create("Visible");
    visible->SetActive(false);
    visible->AddComponent<SpriteRenderer>()->SetColor(Color{1, 0.5f, 0.5f, 1});
    LevelActionPoint* action = stage.MakePoint<LevelActionPoint>("Lamp");
    action->OpenObjects = {invisible, visible};
    auto tap = stage.Tap({action->GetGameObject()});
    action->OnPointerClick(*tap);
    EXPECT_TRUE(invisible->ActiveSelf());
    EXPECT_TRUE(visible->ActiveSelf());
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 0, 0}));
    // The fade starts from alpha 0 at the tap, although the sprite was set to 1, and is back at 1
    // after 0.3 s.
    EXPECT_FLOAT_EQ(visible->GetComponent<SpriteRenderer>()->GetColor().a, 0.0f);
    stage.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(visible->GetComponent<SpriteRenderer>()->GetColor().a, 1.0f);
    // Looked at again after the fade time, because a fade wrongly started would still read 0 right
    // after the tap.
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tx::test
