// The guess game on the level rules' stage: the introduction, the questions and their picks,
// the finish and the conclusion, running out of chances and the more-chances revival, and the
// faults the game mends (a second tap listener, taps and buttons acting twice, choices past the
// statements, the faded ad group, a missing animation).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/guess/GuessGameStage.h"
#include "platform/scene/Transform.h"
#include "support/LogCapture.h"

namespace tx::test {
namespace {

using Phase = GuessGameController::Phase;

// Takes a copy, so the caller's list keeps its order. Choices are shuffled, so tests that ask
// which statements show, rather than where, compare both sides sorted.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// GoogleTest builds a new fixture for each TEST_F, so no game, log or advert setting on the stage
// carries over from one test to the next. The tests written with plain TEST run several cases in a
// loop and make a new GuessGameStage for each instead.
class GuessGameTest : public ::testing::Test {
protected:
    GuessGameStage stage;
};

TEST_F(GuessGameTest, WhenCreatedItHidesItsScreensStartsTheLevelAndTypesTheIntroduction) {
    GuessGameController* game = stage.Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GuessGameController::Instance(), game);
    EXPECT_EQ(game->CurrentChance(), 10);
    for (const char* hidden : {"Question", "Finish", "Conclusion", "Ads", "DetailButton", "Bubble", "Detail"})
        EXPECT_FALSE(stage.Shown(hidden)) << hidden;
    EXPECT_TRUE(stage.Shown("Intro"));
    EXPECT_FALSE(stage.Shown("Intro/Continue"));
    stage.rules.Step(1);
    // Markers between the three questions: two, at a third and two thirds of the bar.
    const auto& markers = stage.Part("Progress/Steps")->GetTransform()->Children();
    // With three questions, marker i stands at (i + 1) / 3 of the bar: marker 0 at 1/3 and marker
    // 1 at 2/3. Further markers under the same parent have no border between questions to show and
    // must stay inactive.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->GetGameObject()->ActiveSelf(), i < 2) << i;
        if (i < 2) {
            EXPECT_FLOAT_EQ(markers[i]->GetGameObject()->GetComponent<RectTransform>()->AnchorMin().x, (i + 1) / 3.0f);
        }
    }
    EXPECT_EQ(stage.TextAt("Counter"), "剩余次数：10");
    EXPECT_EQ(stage.TextAt("Detail/Intro"), "intro");
    // "intro" at 12 characters a second: 5 characters in 0.42 s.
    stage.rules.StepSeconds(0.2);
    // 0.2 s at 12 characters a second makes 2.4 characters, and only whole ones are shown, hence
    // "in". The text must still be partial here, or the typing would not be tested at all.
    EXPECT_EQ(stage.TextAt("Intro/Text"), "in");
    ASSERT_TRUE(stage.StepUntilContinueShows());
    EXPECT_EQ(stage.TextAt("Intro/Text"), "intro");
    EXPECT_EQ(game->GamePhase(), Phase::Introduction);
}

TEST_F(GuessGameTest, RightPicksWalkThroughEveryQuestionAndTheLastChanceOnTheLastTruthStillWins) {
    GuessSetup setup;
    // Three right picks use up exactly three chances, so the count reaches 0 on the same pick that
    // answers the last question. The win has to be decided ahead of the failure.
    setup.maxChance = 3;  // one chance a question
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    EXPECT_FALSE(stage.Shown("Intro"));
    EXPECT_TRUE(stage.Shown("DetailButton"));
    EXPECT_TRUE(stage.Shown("Ads"));
    const std::vector<std::string> truths = {"a1", "b1", "c1"};
    for (std::size_t q = 0; q < truths.size(); ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(stage.TextAt("Question/Title"), "title " + std::to_string(q + 1));
        EXPECT_EQ(Sorted(stage.Choices()), Sorted(setup.questions[q]));
        ASSERT_TRUE(stage.Pick(truths[q]));
        // Runs 2, 1, 0 over the three picks: a right pick costs a chance too. q never exceeds 2,
        // so the unsigned subtraction does not wrap.
        EXPECT_EQ(game->CurrentChance(), static_cast<std::int32_t>(2 - q));
        // The bar shows answered questions, not picks: 1/3, 2/3, then full. It must agree with the
        // markers, which stand at the same fractions.
        EXPECT_FLOAT_EQ(stage.Part("Progress")->GetComponent<Slider>()->Value(), (q + 1) / 3.0f);
    }
    EXPECT_EQ(game->GamePhase(), Phase::Finish);
    EXPECT_EQ(stage.TextAt("Counter"), "剩余次数：0");
    EXPECT_TRUE(stage.rules.failures.empty()) << "the last chance on the last truth failed the level";
    // The history is compared unsorted, since its lines have to follow the order of the picks.
    EXPECT_EQ(stage.History(), (std::vector<std::string>{"a1=是", "b1=是", "c1=是"}));
    // The question, the finish screen and the ad group change over by fading, so their visibility
    // is checked only after the fade has had its time.
    stage.rules.StepSeconds(0.3);
    EXPECT_TRUE(stage.Shown("Finish"));
    EXPECT_FALSE(stage.Shown("Question"));
    EXPECT_FALSE(stage.Shown("Ads")) << "the ad group fades out with the finish";

    ASSERT_TRUE(stage.ButtonAt("Finish/Done")->Press());
    stage.rules.Step(2);
    // One entry holding true means the finish panel was asked for once, and for a success.
    EXPECT_EQ(stage.rules.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.level()->Completed());
}

TEST_F(GuessGameTest, TheCharacterNodsOrShakesAndSaysSoInTheBubbleThenStandsIdle) {
    GuessGameController* game = stage.Make();
    ASSERT_TRUE(stage.ToQuestions());
    auto* player = stage.Part("Character")->GetComponent<SkeletonAnimationPlayer>();
    struct Case {
        const char* pick;
        const char* animation;
        const char* said;
        const char* history;  // the answer's colour: red for "是", black for "不是"
        Color colour;
    };
    // The wrong pick has to come first: a1 is the truth of this question, and once it is picked
    // the game moves on and a2 is no longer among the choices.
    const Case cases[] = {
        {"a2", GuessGameController::kShakeAnimation, "不是", "a2=不是", Color(0, 0, 0, 1)},
        {"a1", GuessGameController::kNodAnimation, "是", "a1=是", Color(0.86f, 0.16f, 0.13f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // Presses the choice directly rather than through Pick, which runs on past the answer; the
        // checks below look at the character and the bubble in the middle of it.
        ASSERT_TRUE(stage.Choice(c.pick)->Press());
        stage.rules.StepSeconds(0.25);  // the question has faded out
        EXPECT_EQ(player->CurrentAnimation(0), c.animation);
        // The answer plays once, unlike the idle animation checked below, because the game waits
        // for it to end before it goes on.
        EXPECT_FALSE(player->IsLooping(0));
        EXPECT_TRUE(stage.Shown("Bubble"));
        EXPECT_EQ(stage.TextAt("Bubble/Label"), c.said);
        // The fade took most of the 0.25 s already stepped, so another 0.8 of the animation's
        // length still stops short of its end. A game that went on at the start of the answer, or
        // after the fade, would have left Picking by now.
        stage.rules.StepSeconds(GuessGameStage::kAnimationSeconds * 0.8);
        EXPECT_EQ(game->GamePhase(), Phase::Picking) << "the game went on before the animation ended";
        ASSERT_TRUE(stage.StepUntil(Phase::Armed));
        EXPECT_EQ(player->CurrentAnimation(0), GuessGameController::kIdleAnimation);
        EXPECT_TRUE(player->IsLooping(0));
        EXPECT_FALSE(stage.Shown("Bubble"));
        EXPECT_EQ(stage.History().back(), c.history);
        // A new pick is added at the end of the list, so the last child is the line for this case.
        // The detail panel is closed at this point, which is why the labels are asked for with
        // inactive objects included; index 1 is the answer's label.
        const auto lines = stage.Part("Detail/List")->GetTransform()->Children();
        const auto labels = lines.back()->GetGameObject()->GetComponentsInChildren<Text>(true);
        EXPECT_EQ(labels[1]->GetColor(), c.colour);
    }
}

TEST_F(GuessGameTest, AWrongPickStaysHiddenForItsQuestionOnlyAndCostsAChanceLikeARightOne) {
    GuessSetup setup;
    setup.questions = {{"a1", "a2", "a3", "a4"}, {"b1", "b2", "b3", "b4"}};
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    ASSERT_TRUE(stage.Pick("a3"));
    EXPECT_EQ(game->QuestionIndex(), 0);
    EXPECT_EQ(game->CurrentChance(), 9);
    EXPECT_EQ(Sorted(stage.Choices()), (std::vector<std::string>{"a1", "a2", "a4"}));
    // Holds only the wrong picks of the current question. It is what keeps a3 out when the
    // question is presented again, and it must be emptied when the question changes.
    EXPECT_EQ(game->SelectedStatements(), (std::set<std::string>{"a3"}));
    EXPECT_FLOAT_EQ(stage.Part("Progress")->GetComponent<Slider>()->Value(), 0) << "a wrong pick moved the bar";
    ASSERT_TRUE(stage.Pick("a2"));
    EXPECT_EQ(Sorted(stage.Choices()), (std::vector<std::string>{"a1", "a4"}));
    ASSERT_TRUE(stage.Pick("a1"));
    // Two wrong picks and one right one from ten chances: 10 - 3 = 7.
    EXPECT_EQ(game->CurrentChance(), 7);
    EXPECT_EQ(game->QuestionIndex(), 1);
    EXPECT_TRUE(game->SelectedStatements().empty()) << "the finished question's wrong picks still count";
    EXPECT_EQ(Sorted(stage.Choices()), (std::vector<std::string>{"b1", "b2", "b3", "b4"}));
    EXPECT_EQ(stage.History(), (std::vector<std::string>{"a3=不是", "a2=不是", "a1=是"}));
}

TEST_F(GuessGameTest, TheChoicesAreShuffledForEachPresentation) {
    GuessSetup setup;
    setup.questions = {{"a1", "a2", "a3", "a4", "a5"}};
    setup.buttons = 5;
    std::set<std::vector<std::string>> orders;
    std::set<std::string> firsts;
    // Fixed seeds keep the result the same on every run. Five statements have 120 orders, and
    // eight seeds are asked for only four different ones, so an occasional repeat does not fail
    // the test.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        GuessGameController* game = stage.Make(setup);
        // The seed must be set before the introduction ends, because the first question is
        // shuffled when it is presented.
        game->SetShuffleSeed(seed);
        ASSERT_TRUE(stage.ToQuestions());
        orders.insert(stage.Choices());
        firsts.insert(stage.Choices().front());
        // The old game is destroyed and given a frame to go before the next Make, so that two
        // games do not share the stage.
        Object::Destroy(game->GetGameObject());
        stage.rules.Step();
    }
    EXPECT_GE(orders.size(), 4u);
    EXPECT_GE(firsts.size(), 2u) << "the true statement always comes first";
}

TEST_F(GuessGameTest, ChoicesBeyondTheStatementsAreHiddenAndAOneStatementQuestionIsAnsweredByItsOnlyChoice) {
    GuessSetup setup;
    // The questions shrink from four statements to two to one, so each new question has to hide
    // choices that the one before it had filled. Questions of equal size would not show a choice
    // left over.
    setup.questions = {{"a1", "a2", "a3", "a4"}, {"b1", "b2"}, {"c1"}};
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    EXPECT_EQ(stage.Choices().size(), 4u);
    ASSERT_TRUE(stage.Pick("a1"));
    EXPECT_EQ(Sorted(stage.Choices()), (std::vector<std::string>{"b1", "b2"}))
        << "the choices the last question filled still show";
    ASSERT_TRUE(stage.Pick("b1"));
    EXPECT_EQ(stage.Choices(), std::vector<std::string>{"c1"});
    ASSERT_TRUE(stage.Pick("c1"));
    EXPECT_EQ(game->GamePhase(), Phase::Finish);
}

TEST_F(GuessGameTest, MoreStatementsThanChoicesAlwaysShowTheTrueOne) {
    GuessSetup setup;
    // Six statements for three choices: three have to be left out, and the true one may not be
    // among them, or the question could not be answered. Simply cutting a shuffled list to three
    // would keep a1 half the time, so all six seeds would pass by luck about once in 64 runs.
    setup.questions = {{"a1", "a2", "a3", "a4", "a5", "a6"}};
    setup.buttons = 3;
    test::LogCapture log({LogLevel::Error});
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        GuessGameController* game = stage.Make(setup);
        game->SetShuffleSeed(seed);
        ASSERT_TRUE(stage.ToQuestions());
        const std::vector<std::string> shown = stage.Choices();
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "a1"), shown.end()) << "seed " << seed;
        Object::Destroy(game->GetGameObject());
        stage.rules.Step();
    }
    // The message counts questions from 1, while QuestionIndex counts from 0.
    EXPECT_TRUE(log.Contains("question 1 has 6 statements for 3 choice buttons"));
}

// Out of chances: the failure page with the more-chances offer; its reward brings ten chances
// and the same question back, its wrong picks still hidden.
TEST_F(GuessGameTest, RunningOutOfChancesFailsTheLevelAndTheMoreChancesOfferRevivesTheSameQuestion) {
    GuessSetup setup;
    // The right pick a1 takes the first chance and the wrong pick b3 the second, so the count
    // reaches 0 with the second question still open. That open question is what makes this a
    // failure, unlike a last chance spent on the last truth.
    setup.maxChance = 2;
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    ASSERT_TRUE(stage.Pick("a1"));
    ASSERT_TRUE(stage.Pick("b3"));
    EXPECT_EQ(game->GamePhase(), Phase::OutOfChances);
    EXPECT_EQ(stage.rules.failures, std::vector<LevelFailure>{LevelFailure::OutOfChances});
    EXPECT_FALSE(stage.level()->Completed());
    // The game answers for its own kind of failure only; for the other two nothing may be offered,
    // since more chances would not mend them.
    EXPECT_TRUE(LevelSecondChance::Get().Offers(LevelFailure::OutOfChances));
    EXPECT_FALSE(LevelSecondChance::Get().Offers(LevelFailure::TimeUp));
    EXPECT_FALSE(LevelSecondChance::Get().Offers(LevelFailure::Caught));

    LevelSecondChance::Get().Continue(LevelFailure::OutOfChances);  // the finish panel, after the advert
    // Ten chances on top of the 0 that were left. The count is already up when Continue returns,
    // before the question is presented again.
    EXPECT_EQ(game->CurrentChance(), 10);
    ASSERT_TRUE(stage.StepUntil(Phase::Armed));
    EXPECT_EQ(game->QuestionIndex(), 1);
    // Still the second question, without b3: the revival keeps the set of wrong picks.
    EXPECT_EQ(Sorted(stage.Choices()), (std::vector<std::string>{"b1", "b2", "b4"}));
    EXPECT_EQ(stage.TextAt("Counter"), "剩余次数：10");
    ASSERT_TRUE(stage.Pick("b1"));
    EXPECT_EQ(game->CurrentChance(), 9);
    // The first failure stays the only one reported: neither the revival nor the pick after it may
    // fail the level again.
    EXPECT_EQ(stage.rules.failures.size(), 1u);
}

// The mended fault: a revive while a question waits for its pick (after a time-out) presented it
// again and armed a second listener, so one tap counted twice; on the last question the second
// count read past the end of the questions.
TEST(GuessGame, ARevivalWhileAQuestionWaitsArmsNoSecondListener) {
    struct Case {
        const char* name;
        std::size_t answeredFirst;  // questions answered before the revival
    };
    for (const Case c : {Case{"a middle question", 1}, Case{"the last question", 2}}) {
        SCOPED_TRACE(c.name);
        GuessGameStage fresh;
        GuessGameController* game = fresh.Make();
        ASSERT_TRUE(fresh.ToQuestions());
        const std::vector<std::string> truths = {"a1", "b1", "c1"};
        for (std::size_t q = 0; q < c.answeredFirst; ++q) ASSERT_TRUE(fresh.Pick(truths[q]));
        // Read before the revival because the cases differ: 9 after one answered question, 8 after
        // two.
        const std::int32_t before = game->CurrentChance();
        game->Revive();
        fresh.rules.StepSeconds(1);
        EXPECT_EQ(game->GamePhase(), Phase::Armed);
        // A revival adds to the count and does not reset it. In the first case 9 becomes 19, and
        // the single pick below makes it 18, which is before + 9.
        EXPECT_EQ(game->CurrentChance(), before + 10);
        ASSERT_TRUE(fresh.Pick(truths[c.answeredFirst]));
        // Steps on well past the answer, so that a second listener acting late would still be
        // caught by the checks below.
        fresh.rules.StepSeconds(3);
        EXPECT_EQ(game->CurrentChance(), before + 9) << "one tap counted more than once";
        EXPECT_EQ(fresh.History().size(), c.answeredFirst + 1);
        // In the last case this is 3, the number of questions: the index ends one past the last
        // question, so a second count would have nothing left to read.
        EXPECT_EQ(game->QuestionIndex(), static_cast<std::int32_t>(c.answeredFirst + 1));
    }
}

TEST_F(GuessGameTest, ARevivalWhileAQuestionWaitsPresentsNothingAgain) {
    // Capture starts before the game is made, so the count below includes the first presentation,
    // and that one must stay the only one.
    test::LogCapture log({LogLevel::Info});
    GuessGameController* game = stage.Make();
    ASSERT_TRUE(stage.ToQuestions());
    const std::vector<std::string> shown = stage.Choices();
    game->Revive();
    game->Revive();
    stage.rules.StepSeconds(1);
    EXPECT_EQ(log.Count(LogLevel::Info, "waits for a pick"), 1) << "the armed question was presented again";
    // Compared without sorting, on purpose: the same statements in a new order would mean that the
    // question had been shuffled again under the player's finger.
    EXPECT_EQ(stage.Choices(), shown) << "the armed question was shuffled again";
    // Both revivals pay although nothing is presented: 10 + 10 + 10.
    EXPECT_EQ(game->CurrentChance(), 30);
    ASSERT_TRUE(stage.Pick("a2"));
    EXPECT_EQ(stage.History(), std::vector<std::string>{"a2=不是"});
    EXPECT_EQ(game->CurrentChance(), 29);
}

// The mended faults: the introduction's tap, the finish button, the conclusion button and the
// conclusion's tap each act once, however often they are tapped.
TEST_F(GuessGameTest, TheIntroductionsTapTheFinishAndTheConclusionActOnce) {
    test::LogCapture log({LogLevel::Info, LogLevel::Warning});
    GuessSetup setup;
    // One question, so a single right pick leads to the finish screen.
    setup.questions = {{"a1", "a2"}};
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.StepUntilContinueShows());
    ASSERT_TRUE(stage.ButtonAt("Intro")->Press());
    stage.rules.Step(3);
    ASSERT_TRUE(stage.ButtonAt("Intro")->Press());  // during the fade
    ASSERT_TRUE(stage.StepUntil(Phase::Armed));
    stage.rules.StepSeconds(1);
    EXPECT_EQ(log.Count(LogLevel::Info, "waits for a pick"), 1) << "the introduction ended twice";

    ASSERT_TRUE(stage.Pick("a1"));
    ASSERT_EQ(game->GamePhase(), Phase::Finish);
    ASSERT_TRUE(stage.ButtonAt("Finish/Show")->Press());
    ASSERT_TRUE(stage.ButtonAt("Finish/Show")->Press());  // while the finish screen fades out
    EXPECT_EQ(stage.rules.adPlacements, std::vector<std::string>{"lumora"}) << "a second advert for the conclusion";
    // The press is made first, whatever its result. The button may take the tap, but the phase
    // must not become Done, since that would finish the level while the conclusion is opening.
    EXPECT_FALSE(stage.ButtonAt("Finish/Done")->Press() && game->GamePhase() == Phase::Done)
        << "the finish button still works behind the conclusion";
    ASSERT_TRUE(stage.StepUntil(Phase::Conclusion));
    stage.rules.StepSeconds(0.5);
    EXPECT_TRUE(stage.Shown("Conclusion"));
    EXPECT_FALSE(stage.Shown("Finish"));
    EXPECT_EQ(stage.TextAt("Conclusion/Text"), "the end");
    EXPECT_TRUE(stage.rules.finishPanels.empty()) << "the level finished before the conclusion was read";
    ASSERT_TRUE(stage.ButtonAt("Conclusion")->Press());
    stage.rules.Step();
    // The button itself still accepts the second tap; it is the game that has to let it pass
    // without effect, as the single finish panel below shows.
    ASSERT_TRUE(stage.ButtonAt("Conclusion")->Press());
    stage.rules.Step(3);
    EXPECT_EQ(stage.rules.finishPanels, std::vector<bool>{true});
    // A second finish reaching the level would show up as this warning, so its absence means the
    // game held the repeated tap back itself.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "finish is ignored"));
}

TEST_F(GuessGameTest, TheFinishButtonActsOnceAndTheConclusionButtonWithoutItsRewardChangesNothing) {
    test::LogCapture log({LogLevel::Warning});
    GuessSetup setup;
    setup.questions = {{"a1"}};
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    ASSERT_TRUE(stage.Pick("a1"));
    // The advert now closes without its reward, and the finish screen has to stay usable, which
    // the press on its other button then proves.
    stage.rules.grantAds = false;
    ASSERT_TRUE(stage.ButtonAt("Finish/Show")->Press());
    stage.rules.StepSeconds(0.5);
    EXPECT_EQ(game->GamePhase(), Phase::Finish) << "an advert closed early showed the conclusion";
    EXPECT_TRUE(stage.Shown("Finish"));
    ASSERT_TRUE(stage.ButtonAt("Finish/Done")->Press());
    stage.rules.Step();
    EXPECT_TRUE(stage.ButtonAt("Finish/Done")->Press());
    stage.rules.Step(3);
    EXPECT_EQ(stage.rules.finishPanels, std::vector<bool>{true});
    EXPECT_FALSE(log.Contains("finish is ignored"));
    // Adverts pay again, so only the phase can stop the conclusion now: once the game is Done, the
    // reward must not move it back.
    stage.rules.grantAds = true;
    ASSERT_TRUE(stage.ButtonAt("Finish/Show")->Press());
    stage.rules.StepSeconds(0.5);
    EXPECT_EQ(game->GamePhase(), Phase::Done) << "the conclusion opened after the level was finished";
}

// The mended fault: the ad group faded out with the finish screen but its buttons still took taps.
TEST_F(GuessGameTest, TheAdGroupTakesNoTapOnceItFadesOut) {
    GuessSetup setup;
    setup.questions = {{"a1"}};
    GuessGameController* game = stage.Make(setup);
    ASSERT_TRUE(stage.ToQuestions());
    ASSERT_TRUE(stage.Pick("a1"));
    ASSERT_EQ(game->GamePhase(), Phase::Finish);
    // No time has been stepped since the finish began, so the group may still be visible; it has
    // to refuse taps from the start of its fade, not from its end.
    EXPECT_FALSE(stage.ButtonAt("Ads/More")->Press()) << "the fading group took a tap";
    EXPECT_FALSE(stage.ButtonAt("Ads/Tip")->Press());
    stage.rules.StepSeconds(0.5);
    EXPECT_FALSE(stage.Shown("Ads"));
    EXPECT_FALSE(stage.ButtonAt("Ads/More")->Press());
    // The one pick took 10 to 9. A tap accepted by the fading group would have asked for an advert
    // and made it 19.
    EXPECT_EQ(game->CurrentChance(), 9);
    EXPECT_TRUE(stage.rules.adPlacements.empty());
    EXPECT_TRUE(stage.rules.notices.empty());
}

TEST_F(GuessGameTest, TheAdGroupsOffersWorkWhileAQuestionShows) {
    GuessGameController* game = stage.Make();
    ASSERT_TRUE(stage.ToQuestions());
    // The refused advert comes first: the count has to stay at 10 before the paid one raises it to
    // 20. Both requests are recorded, which is why two placements are expected below.
    stage.rules.grantAds = false;
    ASSERT_TRUE(stage.ButtonAt("Ads/More")->Press());
    EXPECT_EQ(game->CurrentChance(), 10) << "an advert closed early paid";
    stage.rules.grantAds = true;
    ASSERT_TRUE(stage.ButtonAt("Ads/More")->Press());
    EXPECT_EQ(game->CurrentChance(), 20);
    EXPECT_EQ(stage.TextAt("Counter"), "剩余次数：20") << "the counter did not follow";
    EXPECT_EQ(stage.rules.adPlacements, (std::vector<std::string>{"cishu", "cishu"}));
    // The offer pays while the question stays armed, so the player can go on picking without it
    // being presented again.
    EXPECT_EQ(game->GamePhase(), Phase::Armed);

    ASSERT_TRUE(stage.ButtonAt("Ads/Tip")->Press());
    ASSERT_EQ(stage.rules.notices.size(), 1u);
    EXPECT_EQ(stage.rules.notices[0].kind, Notices::kHintAndAnswer);
    EXPECT_EQ(stage.rules.notices[0].text, "err1");
    EXPECT_EQ(stage.rules.notices[0].text2, "err2");

    ASSERT_TRUE(stage.ButtonAt("DetailButton")->Press());
    EXPECT_TRUE(stage.Shown("Detail"));
    ASSERT_TRUE(stage.ButtonAt("Detail/Close")->Press());
    EXPECT_FALSE(stage.Shown("Detail"));
}

// The mended fault: a character without the nod or the shake stalled the game. It now waits the
// nominal time, logs the missing name and goes on; without the idle animation it stands still.
TEST(GuessGame, AMissingAnimationIsLoggedAndThePickGoesOnAfterTheNominalTime) {
    struct Case {
        const char* name;
        std::vector<std::string> animations;
        bool character;
        // Null where the nod exists; the log is then not checked, and the case only has to go on
        // without its idle animation.
        const char* missing;
    };
    const Case cases[] = {
        {"no nod",
         {GuessGameController::kIdleAnimation, GuessGameController::kShakeAnimation},
         true,
         GuessGameController::kNodAnimation},
        {"no character", {}, false, GuessGameController::kNodAnimation},
        {"no idle", {GuessGameController::kNodAnimation}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuessGameStage fresh;
        GuessSetup setup;
        setup.animations = c.animations;
        setup.character = c.character;
        // Set apart from the length of the stage's animations, so that the wait for the nominal
        // time can be told from the wait for a real animation's end.
        setup.talkSeconds = 2;
        GuessGameController* game = fresh.Make(setup);
        // Starts after Make, so it holds only errors logged from the introduction onward.
        test::LogCapture log({LogLevel::Error});
        ASSERT_TRUE(fresh.ToQuestions());
        ASSERT_TRUE(fresh.Choice("a1")->Press());
        // Without the nod the wait is the nominal 2 s after a fade of 0.2 s, so 2.0 s in, the pick
        // must still be running. In the case without idle the nod does play and sets the wait, so
        // the look comes earlier, at 1.1 s.
        fresh.rules.StepSeconds(0.2 + (c.missing ? 1.8 : 0.9));  // the fade, then short of the wait
        EXPECT_EQ(game->GamePhase(), Phase::Picking);
        ASSERT_TRUE(fresh.StepUntil(Phase::Armed));
        EXPECT_EQ(game->QuestionIndex(), 1);
        if (c.missing) {
            EXPECT_TRUE(log.Contains(std::string("no animation \"") + c.missing + "\"")) << c.name;
        }
    }
}

}  // namespace
}  // namespace tx::test
