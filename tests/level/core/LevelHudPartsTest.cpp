// The parts of the level interface the level manager drives directly: the hint button, the
// wrong-click counter hidden with the rest of the interface, and the tool check that keeps a
// cover shut until its tool is selected in the item bar.
#include <gtest/gtest.h>

#include "level/LevelActionPoint.h"
#include "level/LevelItemFocusCheck.h"
#include "level/LevelItemPoint.h"
#include "level/TipButtonScript.h"
#include "level/core/LevelTestStage.h"
#include "platform/core/Log.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "stats/ErrorCounterScript.h"

namespace tx::test {
namespace {

// Gives the object a Button but no CanvasGroup, so the fade test can show that the script adds the
// group itself.
TipButtonScript* MakeTipButton() {
    GameObject* go = GameObject::Create("TipButton");
    go->AddComponent<Button>();
    return go->AddComponent<TipButtonScript>();
}

TEST(TipButton, StartsOffFadesInOverAQuarterSecondAndItsTapAsksForAHint) {
    LevelStage stage;
    // The hint is refused unless an answer is awaited, and P1 gives it something to point at.
    stage.EnterAndStart(stage.Level(1), [&] { stage.Question("P1", 1, 1); });
    TipButtonScript* button = MakeTipButton();
    EXPECT_EQ(TipButtonScript::Instance(), button);
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
    auto* group = button->GetGameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the button adds the canvas group it fades";

    bool shown = false;
    // The flag is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures would die with the temporary lambda at the end of this statement.
    Tasks::Start(button, [](bool* done) -> Task<void> {
        co_await LevelView::TipButton().ShowTipButton();
        *done = true;
    }(&shown));
    stage.Step();
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    EXPECT_LT(group->Alpha(), 0.2f);
    // 0.15 s is three fifths of the quarter second, so the alpha is well inside 0.3 and 1; the
    // next 0.15 s brings the total to 0.3 s, past the end of the fade.
    stage.StepSeconds(0.15);
    EXPECT_FALSE(shown) << "the show completed before its fade";
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(group->Alpha(), 1.0f);
    stage.StepSeconds(0.15);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    // Pressing the Button component also tests that it is connected to the hint. The stage grants
    // the ad here; a refused one would leave the state at QuestionPending.
    ASSERT_TRUE(button->GetGameObject()->GetComponent<Button>()->Press());
    EXPECT_EQ(stage.adPlacements, std::vector<std::string>{"tishi"});
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::TipShowing);

    LevelView::TipButton().HideTipButton();
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
}

TEST(TipButton, AGoneButtonLeavesTheSeatToTheOneThatReplacedIt) {
    LevelStage stage;
    TipButtonScript* old = MakeTipButton();
    TipButtonScript* current = MakeTipButton();
    // The older button goes after the newer one has taken the seat, so its teardown must not clear
    // a seat it no longer holds. Otherwise the current button would be lost with it.
    Object::Destroy(old->GetGameObject());
    stage.Step();
    EXPECT_EQ(TipButtonScript::Instance(), current);
    ASSERT_TRUE(Seat<LevelTipButtonView>::Taken());
    // The button starts switched off. Without this line the check after the hide would pass even
    // if nothing had been hidden.
    current->GetGameObject()->SetActive(true);
    LevelView::TipButton().HideTipButton();
    EXPECT_FALSE(current->GetGameObject()->ActiveSelf());

    Object::Destroy(current->GetGameObject());
    stage.Step();
    EXPECT_EQ(TipButtonScript::Instance(), nullptr);
    EXPECT_FALSE(Seat<LevelTipButtonView>::Taken());
}

TEST(LevelInterface, HidingItHidesTheWrongClickCounterToo) {
    LevelStage stage;
    GameObject* go = GameObject::Create("ErrorCounter");
    go->AddComponent<CanvasGroup>();
    auto* counter = go->AddComponent<ErrorCounterScript>();
    Tasks::Start(counter, counter->Show());
    stage.StepSeconds(0.3);
    ASSERT_TRUE(go->ActiveSelf());
    LevelManager::hideUI();
    EXPECT_FALSE(go->ActiveSelf());

    // A HUD that hides the counter itself wins over the live one.
    go->SetActive(true);
    // The view only counts calls and hides nothing, so the counter staying active below shows that
    // hideUI did not also go to the live one.
    struct Hud : LevelHudView {
        void HideErrorCounter() override { ++hidden; }
        int hidden = 0;
    } hud;
    {
        Seating seat = Seat<LevelHudView>::Take(hud);
        LevelManager::hideUI();
    }
    EXPECT_EQ(hud.hidden, 1);
    EXPECT_TRUE(go->ActiveSelf());

    Object::Destroy(go);
    stage.Step();
    LevelManager::hideUI();  // no counter: nothing to hide
}

// A cover (an action point with a tool check) over an answer, and two tools with their cells.
class ToolCheck : public ::testing::Test {
protected:
    // The key is made before the cover because the cover's setup stores it in the check; the other
    // way round the check would get a null item. The cover closes its own object, so an opened
    // cover shows as an inactive one.
    ToolCheck() {
        stage.EnterAndStart(stage.Level(1), [&] {
            answer = stage.Question("P1", 1, 1);
            key = stage.MakePoint<LevelItemPoint>("ItemKey");
            lamp = stage.MakePoint<LevelItemPoint>("ItemLamp");
            cover = stage.MakePoint<LevelActionPoint>("Lid", [&](GameObject& go, LevelActionPoint& p) {
                p.CloseObjects = {Ref<GameObject>(&go)};
                go.AddComponent<LevelItemFocusCheck>()->item = key;
            });
        });
        keyCell = GameObject::Create("KeyCell")->AddComponent<ClickCounter>();
        lampCell = GameObject::Create("LampCell")->AddComponent<ClickCounter>();
        key->SetTargetCell(keyCell);
        lamp->SetTargetCell(lampCell);
        barSeat = Seat<LevelItemBarView>::Take(bar);
        check = cover->GetGameObject()->GetComponent<LevelItemFocusCheck>();
    }

    LevelStage stage;
    LevelQuestionPoint* answer = nullptr;
    LevelItemPoint *key = nullptr, *lamp = nullptr;
    LevelActionPoint* cover = nullptr;
    LevelItemFocusCheck* check = nullptr;
    Component *keyCell = nullptr, *lampCell = nullptr, *focused = nullptr;
    // The item bar's selection is `focused`.
    struct Bar : LevelItemBarView {
        explicit Bar(ToolCheck& t) : test(t) {}
        Component* FocusedItemCell() override { return test.focused; }
        ToolCheck& test;
    } bar{*this};
    // Declared after bar, so it is destroyed first and the seat is given up before the view in it
    // goes.
    Seating barSeat;
};

TEST_F(ToolCheck, HoldsOnlyWhileItsOwnToolsCellIsSelected) {
    ASSERT_NE(check, nullptr);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool holds;
    };
    // The cases run in this order on one fixture, and what the last two change stays changed until
    // it is put back after the loop.
    const Case cases[] = {
        {"nothing selected", [this] { focused = nullptr; }, false},
        {"another tool selected", [this] { focused = lampCell; }, false},
        {"its tool selected", [this] { focused = keyCell; }, true},
        {"its tool has no cell yet",
         [this] {
             // Both sides are null now: a bare comparison of the selected cell with the tool's
             // cell would match, so this case demands that a missing cell does not count as
             // selected.
             focused = nullptr;
             key->SetTargetCell(nullptr);
         },
         false},
        {"no item configured",
         [this] {
             focused = nullptr;
             check->item = nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_EQ(check->Check(), c.holds);
    }
    // Puts the tool and its cell back and checks that the tool is accepted, so the false that
    // follows can only come from leaving the seat.
    check->item = key;
    key->SetTargetCell(keyCell);
    focused = keyCell;
    ASSERT_TRUE(check->Check());
    barSeat.Leave();
    EXPECT_FALSE(check->Check()) << "without an item bar nothing is selected";
}

TEST_F(ToolCheck, ACheckWithoutAnItemIsLoggedWithItsPath) {
    std::vector<std::string> errors;
    const auto listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    stage.MakePoint<LevelItemFocusCheck>("BareLid");
    // The listener refers to the local vector, so it is removed before the first assertion, which
    // could leave the test early.
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BareLid"), std::string::npos) << errors[0];
    EXPECT_EQ(check->item.Get(), key) << "a configured check logs nothing";
}

TEST_F(ToolCheck, TheCoverStaysShutAndKeepsTheTapFromTheAnswerUntilItsToolIsSelected) {
    // The cover is hit first and the answer behind it, so a tap the cover handed on would land on
    // P1.
    std::shared_ptr<PointerEventData> tap = stage.Tap({cover->GetGameObject(), answer->GetGameObject()});
    focused = lampCell;
    cover->OnPointerClick(*tap);
    stage.Step(20);
    EXPECT_TRUE(cover->GetGameObject()->ActiveSelf()) << "the cover opened with the wrong tool";
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0) << "the tap went through the cover to the answer";
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);

    focused = keyCell;
    tap = stage.Tap({cover->GetGameObject(), answer->GetGameObject()});
    cover->OnPointerClick(*tap);
    stage.Step(20);
    EXPECT_FALSE(cover->GetGameObject()->ActiveSelf()) << "the right tool did not open the cover";
}

}  // namespace
}  // namespace tx::test
