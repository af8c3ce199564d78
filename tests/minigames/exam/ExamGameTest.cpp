// The exam game on a small stage: a paper built in code (answers in groups with their subtotal
// labels, the total, the buttons, a scroll view taller than its view), entered as a mini-game
// level; the answers are tapped and marked through their own buttons, the engine stepped frame
// by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/core/LevelTestStage.h"
#include "minigames/MiniGameTipButton.h"
#include "minigames/exam/ExamGameCellScript.h"
#include "minigames/exam/ExamGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tx::test {
namespace {

using State = ExamGameCellScript::State;

constexpr const char* kMarkRight = "Assets/Exam/MarkRight.svg";
constexpr const char* kMarkWrong = "Assets/Exam/MarkWrong.svg";
constexpr const char* kVerdictRight = "Assets/Exam/VerdictRight.svg";
constexpr const char* kVerdictWrong = "Assets/Exam/VerdictWrong.svg";

// One answer of the paper: its group and whether it really is right.
struct PaperAnswer {
    std::int32_t group;
    bool right;
};

class ExamGameTest : public ::testing::Test {
protected:
    ExamGameTest() {
        stage.Level(1)->targetSceneName = "ExamScene";
        LevelManager::EnterLevel(stage.Level(1));
        stage.Step(2);
        logId = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error && text.starts_with("exam")) errors.emplace_back(text);
        });
    }
    ~ExamGameTest() override { Log::RemoveListener(logId); }

    // The game made lifeless, then copied into the live scene as a placed template is. By
    // default two groups of two answers: group 0 right, wrong; group 1 wrong, right.
    ExamGameController* Make(std::vector<PaperAnswer> answers = {{0, true}, {0, false}, {1, false}, {1, true}},
                             int groups = 2, const std::function<void(ExamGameController&)>& setup = {}) {
        Scene& holder = World::Get().CreateHolderScene("exam");
        GameObject* root = GameObject::CreateIn("Exam", holder);
        auto* game = root->AddComponent<ExamGameController>();
        Transform* r = root->GetTransform();
        const auto rect = [](GameObject* go, Vector2 size) {
            auto* t = go->AddComponent<RectTransform>();
            t->SetSizeDelta(size);
            return t;
        };
        const auto button = [](const char* name, Transform* parent) {
            return GameObject::Create(name, parent)->AddComponent<Button>();
        };
        GameObject* paper = GameObject::Create("Paper", r);
        rect(paper, {100, 100});
        auto* scroll = paper->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollMovementType::Clamped);
        scroll->SetInertia(false);
        GameObject* sheet = GameObject::Create("Sheet", paper->GetTransform());
        RectTransform* sheetRect = rect(sheet, {100, 400});
        sheetRect->SetPivot({0.5f, 1});
        sheetRect->SetAnchorMin({0.5f, 1});
        sheetRect->SetAnchorMax({0.5f, 1});
        scroll->SetContent(sheetRect);
        game->sr = scroll;
        for (int g = 0; g < groups; ++g)
            game->scoreText.emplace_back(
                GameObject::Create("Score" + std::to_string(g), sheet->GetTransform())->AddComponent<Text>());
        game->totalText = GameObject::Create("Total", sheet->GetTransform())->AddComponent<Text>();
        for (std::size_t i = 0; i < answers.size(); ++i) {
            GameObject* go = GameObject::Create("A" + std::to_string(i + 1), sheet->GetTransform());
            auto* cell = go->AddComponent<ExamGameCellScript>();
            cell->groupIndex = answers[i].group;
            cell->correctResult = answers[i].right;
            cell->clickArea = GameObject::Create("ClickArea", go->GetTransform())->AddComponent<Image>();
            cell->resultImage = GameObject::Create("Mark", go->GetTransform())->AddComponent<Image>();
            cell->conclusionImage = GameObject::Create("Verdict", go->GetTransform())->AddComponent<Image>();
            cell->correctButton = button("Right", go->GetTransform());
            cell->wrongButton = button("Wrong", go->GetTransform());
            cell->resultCorrectSp = kMarkRight;
            cell->resultWrongSp = kMarkWrong;
            cell->conclusionCorrectSp = kVerdictRight;
            cell->conclusionWrongSp = kVerdictWrong;
        }
        game->submitButton = button("Submit", r);
        game->tipButton = button("Tip", r);
        game->backButton = button("Back", r);
        if (setup) setup(*game);
        GameObject* copy = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        stage.Step(2);  // the cells' first frame
        return copy->GetComponent<ExamGameController>();
    }

    static ExamGameCellScript* Cell(ExamGameController* game, std::size_t i) { return game->Cells().at(i).Get(); }
    static bool Shown(Component* part) { return part && part->GetGameObject()->ActiveSelf(); }
    static Button* Tapper(ExamGameCellScript* cell) { return cell->clickArea->GetComponent<Button>(); }
    // The player's taps: the answer's tap area, then its ✓ or ✗ button.
    static void Tap(ExamGameCellScript* cell) { ASSERT_TRUE(Tapper(cell)->Press()); }
    static void Mark(ExamGameCellScript* cell, State state) {
        Tap(cell);
        Button* mark = state == State::MarkedCorrect ? cell->correctButton.Get() : cell->wrongButton.Get();
        ASSERT_TRUE(mark->Press());
    }
    // Marks every answer as it really is (all justified), or with `wrong` misjudged.
    static void MarkAll(ExamGameController* game, int wrong = -1) {
        for (std::size_t i = 0; i < game->Cells().size(); ++i) {
            ExamGameCellScript* cell = Cell(game, i);
            const bool right = cell->correctResult != (static_cast<int>(i) == wrong);
            Mark(cell, right ? State::MarkedCorrect : State::MarkedWrong);
        }
    }
    static std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }

    LevelStage stage;
    std::uint64_t logId = 0;
    std::vector<std::string> errors;
};

TEST_F(ExamGameTest, SubtotalsShowOnceTheirGroupIsMarkedAndTheTotalOnceEveryAnswerIs) {
    ExamGameController* game = Make();
    ASSERT_EQ(game->Cells().size(), 4u);
    EXPECT_FALSE(game->submitButton->IsInteractable());
    Mark(Cell(game, 0), State::MarkedCorrect);
    EXPECT_EQ(Label(game->scoreText[0]), "") << "half the group is marked";
    EXPECT_EQ(Label(game->totalText), "");
    Mark(Cell(game, 1), State::MarkedWrong);
    EXPECT_EQ(Label(game->scoreText[0]), "5");
    EXPECT_EQ(Label(game->scoreText[1]), "");
    Mark(Cell(game, 2), State::MarkedCorrect);
    EXPECT_EQ(Label(game->totalText), "");
    EXPECT_FALSE(game->submitButton->IsInteractable()) << "an answer is still unmarked";
    EXPECT_FALSE(game->submitButton->Press());
    // ✓ counts 5 whether or not the answer is right: the third answer is wrong, marked ✓.
    Mark(Cell(game, 3), State::MarkedCorrect);
    EXPECT_EQ(Label(game->scoreText[1]), "10");
    EXPECT_EQ(Label(game->totalText), "15");
    EXPECT_TRUE(game->submitButton->IsInteractable());
    // A mark changed afterwards counts again.
    Mark(Cell(game, 1), State::MarkedCorrect);
    EXPECT_EQ(Label(game->scoreText[0]), "10");
    EXPECT_EQ(Label(game->totalText), "20");
    Mark(Cell(game, 3), State::MarkedWrong);
    EXPECT_EQ(Label(game->scoreText[1]), "5");
    EXPECT_EQ(Label(game->totalText), "15");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ExamGameTest, ATapSelectsAnAnswerAnotherMovesTheSelectionAndASecondTapDeselects) {
    ExamGameController* game = Make();
    ExamGameCellScript* a = Cell(game, 0);
    ExamGameCellScript* b = Cell(game, 1);
    // When created: transparent, nothing of the marks showing.
    EXPECT_EQ(a->clickArea->GetColor(), Color(0, 0, 0, 0));
    for (Component* part :
         {static_cast<Component*>(a->resultImage.Get()), static_cast<Component*>(a->conclusionImage.Get()),
          static_cast<Component*>(a->correctButton.Get()), static_cast<Component*>(a->wrongButton.Get())})
        EXPECT_FALSE(Shown(part)) << part->GetGameObject()->Name();
    Mark(b, State::MarkedCorrect);
    EXPECT_TRUE(Shown(b->resultImage.Get()));
    EXPECT_EQ(b->resultImage->SpriteKey().key, kMarkRight);
    EXPECT_EQ(game->CurrentSelected(), nullptr) << "a mark ends the selection";

    Tap(a);
    EXPECT_EQ(game->CurrentSelected(), a);
    EXPECT_EQ(a->clickArea->GetColor(), Color(1, 1, 1, 1));
    EXPECT_TRUE(Shown(a->correctButton.Get()));
    EXPECT_TRUE(Shown(a->wrongButton.Get()));

    // Another answer takes the selection; the first looks as before.
    Tap(b);
    EXPECT_EQ(game->CurrentSelected(), b);
    EXPECT_EQ(a->clickArea->GetColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(Shown(a->correctButton.Get()));
    EXPECT_FALSE(Shown(a->resultImage.Get())) << "an unmarked answer shows no mark";
    EXPECT_FALSE(Shown(b->resultImage.Get())) << "the mark hides while the answer is selected";

    // The selected answer tapped again: deselected, its mark back.
    Tap(b);
    EXPECT_EQ(game->CurrentSelected(), nullptr);
    EXPECT_EQ(b->clickArea->GetColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(Shown(b->correctButton.Get()));
    EXPECT_TRUE(Shown(b->resultImage.Get()));
    EXPECT_EQ(b->resultImage->SpriteKey().key, kMarkRight);
    EXPECT_EQ(b->CurrentState(), State::MarkedCorrect);

    // ✗ replaces ✓.
    Mark(b, State::MarkedWrong);
    EXPECT_EQ(b->resultImage->SpriteKey().key, kMarkWrong);
}

TEST_F(ExamGameTest, SubmitWaitsWhileAnAnswerIsSelectedAndATapOnThePaperClearsTheSelection) {
    ExamGameController* game = Make();
    MarkAll(game);
    Tap(Cell(game, 2));
    ASSERT_TRUE(game->submitButton->Press());
    EXPECT_FALSE(game->Submitted()) << "handed in with an answer selected";
    EXPECT_FALSE(Shown(Cell(game, 0)->conclusionImage.Get()));
    // The paper's background takes the tap through its scroll view's object.
    Button* background = game->sr->GetComponent<Button>();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->Press());
    EXPECT_EQ(game->CurrentSelected(), nullptr);
    EXPECT_FALSE(Shown(Cell(game, 2)->correctButton.Get()));
    EXPECT_TRUE(Shown(Cell(game, 2)->resultImage.Get()));
    ASSERT_TRUE(game->submitButton->Press());
    EXPECT_TRUE(game->Submitted());
}

TEST_F(ExamGameTest, AVerdictIsJustifiedForARightMarkOnlyAndShowsOnMarkedAnswers) {
    struct Case {
        bool right;
        State mark;
        bool justified;
        const char* verdict;  // "" when none shows
    };
    const Case cases[] = {
        {true, State::MarkedCorrect, true, kVerdictRight},
        {true, State::MarkedWrong, false, kVerdictWrong},
        {false, State::MarkedCorrect, false, kVerdictWrong},
        {false, State::MarkedWrong, true, kVerdictRight},
        {true, State::Unmarked, false, ""},
        {false, State::Unmarked, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " marked " + std::to_string(c.mark));
        ExamGameController* game = Make({{0, c.right}}, 1);
        ExamGameCellScript* cell = Cell(game, 0);
        if (c.mark != State::Unmarked) Mark(cell, c.mark);
        EXPECT_EQ(cell->CheckCorrect(), c.justified);
        EXPECT_EQ(Shown(cell->conclusionImage.Get()), *c.verdict != 0);
        if (*c.verdict) {
            EXPECT_EQ(cell->conclusionImage->SpriteKey().key, c.verdict);
        }
        Object::Destroy(game->GetGameObject());
        stage.Step(1);
    }
}

TEST_F(ExamGameTest, APaperMarkedRightFinishesTheLevelAfterItsSecondsAndScrollsThroughMeanwhile) {
    ExamGameController* game = Make();
    ScrollRect* paper = game->sr.Get();
    paper->SetVerticalNormalizedPosition(0.5f);
    stage.Step(1);
    ASSERT_NEAR(paper->VerticalNormalizedPosition(), 0.5f, 0.01f) << "the stage's paper does not scroll";
    MarkAll(game);
    ASSERT_TRUE(game->submitButton->Press());
    EXPECT_TRUE(game->Submitted());
    EXPECT_TRUE(game->Correct());
    for (const Ref<ExamGameCellScript>& cell : game->Cells()) {
        EXPECT_TRUE(Shown(cell->conclusionImage.Get()));
        EXPECT_EQ(cell->conclusionImage->SpriteKey().key, kVerdictRight);
    }
    // To the top in 0.3 s, 0.4 s there, then to the bottom in 1.5 s, at an even pace.
    stage.StepSeconds(0.35);
    EXPECT_NEAR(paper->VerticalNormalizedPosition(), 1, 0.001f);
    stage.StepSeconds(0.3);
    EXPECT_NEAR(paper->VerticalNormalizedPosition(), 1, 0.001f) << "it left the top early";
    stage.StepSeconds(0.8);  // 1.45 s: half way down
    EXPECT_NEAR(paper->VerticalNormalizedPosition(), 0.5f, 0.05f);
    stage.StepSeconds(0.8);
    EXPECT_NEAR(paper->VerticalNormalizedPosition(), 0, 0.001f);
    stage.StepSeconds(ExamGameController::kSubmitSeconds - 2.35 - 0.1);
    EXPECT_TRUE(stage.finishPanels.empty()) << "finished before its seconds";
    stage.StepSeconds(0.2);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.failures.empty());
    EXPECT_TRUE(stage.Level(1)->Completed());
}

TEST_F(ExamGameTest, OneMisjudgedAnswerFailsTheLevelWithoutAnOffer) {
    ExamGameController* game = Make();
    MarkAll(game, 2);
    EXPECT_EQ(Label(game->totalText), "15") << "the wrong third answer marked ✓";
    ASSERT_TRUE(game->submitButton->Press());
    EXPECT_FALSE(game->Correct());
    EXPECT_EQ(Cell(game, 2)->conclusionImage->SpriteKey().key, kVerdictWrong);
    EXPECT_EQ(Cell(game, 3)->conclusionImage->SpriteKey().key, kVerdictRight) << "every verdict shows";
    stage.StepSeconds(ExamGameController::kSubmitSeconds + 0.1);
    EXPECT_EQ(stage.failures, std::vector<LevelFailure>{LevelFailure::Misjudged});
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{false}) << "the failure page only";
    EXPECT_FALSE(stage.Level(1)->Completed());
    for (LevelFailure why : {LevelFailure::Misjudged, LevelFailure::OutOfChances, LevelFailure::Caught})
        EXPECT_FALSE(LevelSecondChance::Get().Offers(why)) << ToString(why);
    EXPECT_STREQ(ToString(LevelFailure::Misjudged), "Misjudged");
}

// Submitting twice used to judge the paper twice, so a second verdict 3.3 s later finished the
// level again, or failed it after its finish once a mark had been changed in between.
TEST_F(ExamGameTest, AHandedInPaperIsJudgedOnceAndTakesNoMoreMarks) {
    ExamGameController* game = Make();
    MarkAll(game);
    ASSERT_TRUE(game->submitButton->Press());
    EXPECT_FALSE(game->submitButton->IsInteractable());
    EXPECT_FALSE(game->submitButton->Press());
    stage.StepSeconds(1);
    // Every answer is locked: no selection, no mark, no change of the total.
    ExamGameCellScript* cell = Cell(game, 1);
    EXPECT_TRUE(cell->Locked());
    EXPECT_FALSE(Tapper(cell)->Press());
    cell->Tap();
    EXPECT_EQ(game->CurrentSelected(), nullptr);
    EXPECT_EQ(cell->clickArea->GetColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(cell->correctButton->Press());
    cell->Mark(State::MarkedCorrect);
    EXPECT_EQ(cell->CurrentState(), State::MarkedWrong);
    EXPECT_EQ(Label(game->totalText), "10");
    // Straight from code too: no second run through the paper once it has reached its bottom.
    stage.StepSeconds(1.5);
    ASSERT_NEAR(game->sr->VerticalNormalizedPosition(), 0, 0.001f);
    game->Submit();
    stage.StepSeconds(0.35);
    EXPECT_NEAR(game->sr->VerticalNormalizedPosition(), 0, 0.001f) << "the paper was handed in again";
    stage.StepSeconds(2 * ExamGameController::kSubmitSeconds);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.failures.empty());
}

// The selection used to be one for the whole program, kept as a plain pointer: a cell destroyed
// while selected (the level left and played again) left it pointing at freed memory, and the
// next game's first tap cleared that cell.
TEST_F(ExamGameTest, TheSelectionBelongsToItsGameAndGoesWithItsCell) {
    ExamGameController* game = Make();
    MarkAll(game);
    Tap(Cell(game, 0));
    ASSERT_EQ(game->CurrentSelected(), Cell(game, 0));
    Object::Destroy(Cell(game, 0)->GetGameObject());
    stage.Step(1);
    EXPECT_EQ(game->CurrentSelected(), nullptr);
    EXPECT_TRUE(game->AllMarked()) << "a cell that is gone is not graded";
    game->Submit();
    EXPECT_TRUE(game->Submitted()) << "a gone selection blocked the submit";

    // A game played again starts without a selection, and the one before's selection is not
    // touched when the new game's first answer is tapped.
    ExamGameController* first = Make();
    Tap(Cell(first, 1));
    Object::Destroy(first->GetGameObject());
    stage.Step(1);
    ExamGameController* again = Make();
    EXPECT_EQ(again->CurrentSelected(), nullptr);
    Tap(Cell(again, 1));
    EXPECT_EQ(again->CurrentSelected(), Cell(again, 1));
    Tap(Cell(again, 0));
    EXPECT_EQ(again->CurrentSelected(), Cell(again, 0));
    EXPECT_EQ(Cell(again, 1)->clickArea->GetColor(), Color(0, 0, 0, 0));
}

TEST_F(ExamGameTest, TheTipButtonOpensTheLevelsHintAndAnswerOnce) {
    ExamGameController* game = Make();
    EXPECT_NE(game->tipButton->GetComponent<MiniGameTipButton>(), nullptr) << "the shared hint button is added";
    ASSERT_TRUE(game->tipButton->Press());
    ASSERT_EQ(stage.notices.size(), 1u) << "the hint opened once";
    EXPECT_EQ(stage.notices[0].kind, Notices::kHintAndAnswer);
    EXPECT_EQ(stage.notices[0].text, MLSID("err1").ToLocalizeString());
    EXPECT_EQ(stage.notices[0].text2, MLSID("err2").ToLocalizeString());
}

TEST_F(ExamGameTest, BadPapersAreLoggedAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::vector<PaperAnswer> answers;
        int groups;
        std::function<void(ExamGameController&)> setup;
        std::string logged;
    };
    const Case cases[] = {
        {"a group without a subtotal label",
         {{0, true}, {2, true}},
         2,
         {},
         "is in group 2, which has no subtotal label"},
        {"a negative group", {{-1, true}, {0, true}}, 1, {}, "is in group -1"},
        {"no answers", {}, 1, {}, "the paper has no answer to grade"},
        {"no scroll view", {{0, true}}, 1, [](ExamGameController& g) { g.sr = nullptr; }, "no scroll view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        ExamGameController* game = Make(c.answers, c.groups, c.setup);
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.logged) != std::string::npos && e.find("Exam") != std::string::npos;
        });
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
        // What there is still plays: the answers out of any group count in the total only.
        MarkAll(game);
        if (!c.answers.empty()) {
            EXPECT_TRUE(game->AllMarked());
            ASSERT_TRUE(game->submitButton->Press());
            EXPECT_TRUE(game->Submitted());
        } else {
            EXPECT_FALSE(game->AllMarked()) << "an empty paper is never all marked";
            EXPECT_FALSE(game->submitButton->IsInteractable());
        }
        Object::Destroy(game->GetGameObject());
        stage.Step(1);
    }
}

}  // namespace
}  // namespace tx::test
