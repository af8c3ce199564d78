/*
 * Plays levels from entry to finish through LevelManager and checks question order, captions,
 * countdown, skipping, failure, mini-games and the end of an entry. A LevelStage enters and starts
 * the level, builds taps, moves time on and records the panels, events, notices and close-ups that
 * result. Points are made in the callback given to EnterAndStart, so they register with the entry
 * being started. An accepted tap takes the state from QuestionPending to StepCorrect, and half a
 * second later the step counts and leads to the next answer, the next question or Finish. Settings
 * such as TimeLimit must be in place before the start.
 */
#include <gtest/gtest.h>

#include "level/LevelQuestionCaptions.h"
#include "level/LevelSession.h"
#include "level/core/LevelTestStage.h"
#include "localisation/LocalisationTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace tx::test {
namespace {

class LevelPlay : public ::testing::Test {
protected:
    // Three answers of question 1 and two of question 2.
    void StartFivePointLevel() {
        stage.EnterAndStart(stage.Level(1), [this] {
            for (int i = 1; i <= 3; ++i) q1.push_back(stage.Question("P" + std::to_string(i), 1, i));
            // Question 2 carries on with steps 4 and 5, yet its maximum step is 2: the points are
            // counted, and their highest number is not used.
            for (int i = 4; i <= 5; ++i) q2.push_back(stage.Question("P" + std::to_string(i), 2, i));
            for (auto* p : q1) p->GetGameObject()->AddComponent<BoxCollider2D>();
            for (auto* p : q2) p->GetGameObject()->AddComponent<BoxCollider2D>();
        });
    }
    void TapAndSettle(LevelQuestionPoint* point) {
        auto tap = stage.Tap({point->GetGameObject()});
        point->OnPointerClick(*tap);
        // Longer than the half second a step takes to count. With a shorter wait the state would
        // still be StepCorrect and the next tap would not be accepted.
        stage.StepSeconds(0.6);
    }

    LevelStage stage;
    // Points by question, in step order, so q1[0] is P1 and q2[0] is P4. A test that starts the
    // level itself must fill them.
    std::vector<LevelQuestionPoint*> q1, q2;
};

TEST_F(LevelPlay, StartShowsQuestionOneWithItsAnswerCount) {
    int questionChanges = 0, stepChanges = 0;
    auto a = LevelManager::OnQuestionChange().Subscribe([&](const Unit&) { ++questionChanges; });
    auto b = LevelManager::OnStepChanged().Subscribe([&](const Unit&) { ++stepChanges; });
    StartFivePointLevel();
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1);
    EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 3);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_EQ(questionChanges, 2) << "once at start, once when the interface is shown";
    EXPECT_EQ(stepChanges, 1);
    // Points follow the current question.
    EXPECT_TRUE(q1[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(q2[0]->GetGameObject()->ActiveSelf());
    // The streams are reached through static calls and can outlast the test, while the handlers
    // refer to its local counters, so both subscriptions are ended here.
    a.Dispose();
    b.Dispose();
}

TEST_F(LevelPlay, AnswersAdvanceTheQuestionAndTheLastOneFinishesTheLevel) {
    StartFivePointLevel();
    TapAndSettle(q1[0]);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    TapAndSettle(q1[1]);
    TapAndSettle(q1[2]);
    // The third of three answers moves on to question 2 and sets the step back to 0; it does not
    // stand at 3.
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 2);
    EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 2);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_TRUE(q2[0]->GetGameObject()->ActiveSelf());
    TapAndSettle(q2[0]);
    EXPECT_TRUE(stage.finishPanels.empty());
    TapAndSettle(q2[1]);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.Level(1)->Completed());
    EXPECT_TRUE(stage.Level(2)->Unlocked()) << "completing unlocks the next level at once";
    EXPECT_EQ(stage.events.back(), "kq_level_pass:pass_lv1");
    // Every answer showed the effect, then its close-up.
    EXPECT_EQ(stage.view[0], "CorrectEffect:P1");
    EXPECT_EQ(stage.view[1], "ShowFeature:P1");
}

TEST_F(LevelPlay, EachQuestionShowsItsCaptionOnceWhenItBegins) {
    test::SheetFolder sheets;  // the captions are language-sheet texts
    sheets.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nCaption1,找到3条小鱼\nExtra,多余\n");
    sheets.WriteController("\"Assets/Localisation/S.asset\"");
    auto table = sheets.Load();
    ASSERT_NE(table, nullptr);
    table->Initialize();
    // The captions sit on the picture, made with the points; question 3 does not exist and an
    // extra entry must not show at the finish.
    stage.EnterAndStart(stage.Level(1), [this] {
        auto* captions = stage.MakePoint<LevelQuestionCaptions>("Picture", [](GameObject&, LevelQuestionCaptions& c) {
            // The index is the question number less one: Caption1 belongs to question 1, the blank
            // to question 2 and Extra to a question 3.
            c.captions = {MLSID("Caption1"), MLSID(" "), MLSID("Extra")};
        });
        ASSERT_NE(captions, nullptr);
        for (int i = 1; i <= 3; ++i) q1.push_back(stage.Question("P" + std::to_string(i), 1, i));
        for (int i = 4; i <= 5; ++i) q2.push_back(stage.Question("P" + std::to_string(i), 2, i));
    });
    EXPECT_EQ(stage.intros, std::vector<std::string>{"找到3条小鱼"}) << "announced twice at the start, shown once";
    for (auto* p : q1) TapAndSettle(p);
    ASSERT_EQ(LevelManager::CurrentLevelQuestion(), 2);
    EXPECT_EQ(stage.intros.size(), 1u) << "a blank caption shows nothing";
    for (auto* p : q2) TapAndSettle(p);
    ASSERT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    EXPECT_EQ(stage.intros.size(), 1u) << "the finish is no question";
}

TEST_F(LevelPlay, AStepWaitsHalfASecondBeforeItCounts) {
    StartFivePointLevel();
    auto tap = stage.Tap({q1[0]->GetGameObject()});
    q1[0]->OnPointerClick(*tap);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::StepCorrect);
    // 0.4 s is short of the half second and 0.4 + 0.2 = 0.6 s is past it, so the two checks
    // enclose the moment the step counts.
    stage.StepSeconds(0.4);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    stage.StepSeconds(0.2);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
    // The accepted point takes no more taps: its collider is off.
    EXPECT_FALSE(q1[0]->GetComponent<BoxCollider2D>()->Enabled());
}

TEST_F(LevelPlay, SkipStageWorksOnlyWhileAnAnswerIsAwaited) {
    StartFivePointLevel();
    LevelManager::SetCurrentLevelState(LevelState::Animating);
    LevelManager::SkipStage();
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1);
    EXPECT_TRUE(stage.finishPanels.empty());

    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    // SkipStage finishes the whole level from question 1, though none of the five answers was
    // given; 0.6 s covers the delay before the finish.
    LevelManager::SkipStage();
    stage.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
}

TEST_F(LevelPlay, CountdownRunsInSecondsPausesUnderANoticeAndFailsAtZero) {
    stage.Level(1)->TimeLimit = 3;
    StartFivePointLevel();
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 3);
    stage.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 2);
    Notices::SetOpen(true);
    // Far more than the 2 s left, so a countdown that went on under the notice would have failed
    // the level here.
    stage.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 2) << "the countdown does not move while a notice is open";
    Notices::SetOpen(false);
    // 3 s less 1 s played leaves 2 s, the five seconds under the notice cost nothing, and these 2
    // s bring it to 0 and to the failure panel.
    stage.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 0);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{false});
    EXPECT_FALSE(LevelManager::TimerRunning());
    stage.StepSeconds(3.0);
    EXPECT_EQ(stage.finishPanels.size(), 1u);

    // Extra time restarts it; no time starts nothing.
    LevelManager::AddTimer(0);
    EXPECT_FALSE(LevelManager::TimerRunning());
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 0);
    LevelManager::AddTimer(LevelManager::kExtraTimeSeconds);
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 120);
    EXPECT_TRUE(LevelManager::TimerRunning());
}

TEST_F(LevelPlay, ExpiryWithoutAFinishPanelShowsNothingAndFinishingStopsTheCountdown) {
    stage.RemoveFinishPanel();
    stage.Level(1)->TimeLimit = 2;
    StartFivePointLevel();
    stage.StepSeconds(2.5);
    EXPECT_FALSE(LevelManager::TimerRunning());

    // Running out of time does not close the level: it still awaits an answer, so time can be
    // added and SkipStage is accepted.
    LevelManager::AddTimer(10);
    LevelManager::SkipStage();
    // Only 1 of the 10 added seconds passes, so it is the finish that stops the countdown and not
    // its running out.
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    EXPECT_FALSE(LevelManager::TimerRunning());
}

TEST_F(LevelPlay, RegistrationsAreIgnoredOnceTheLevelIsFinished) {
    StartFivePointLevel();
    LevelManager::SkipStage();
    stage.StepSeconds(1);
    ASSERT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    stage.Question("late", 1);
    EXPECT_TRUE(LevelManager::QuestionPoints().empty());
}

TEST(LevelNext, NextLevelSkipsLevelsWhoseTimeHasNotComeAndEndsAtTheLast) {
    LevelStage stage;
    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    stage.Level(2)->unlockTimeTick = 1'900'000'000;  // after the stage's "now"
    LevelManager::SetCurrentLevel(stage.Level(1));
    // Level 2 is passed over because its time lies ahead. After level 3 there is none, and the
    // result is null, which a caller must check.
    EXPECT_EQ(LevelManager::NextLevel(), stage.Level(3));
    EXPECT_FALSE(LevelManager::NextLevelPlayed());
    LevelManager::SetCurrentLevel(stage.Level(3));
    EXPECT_EQ(LevelManager::NextLevel(), nullptr);
    EXPECT_FALSE(LevelManager::HasNextLevel());
}

TEST(LevelNext, ToNextLevelOnlyFromAnAwaitedAnswerOrAFinishedLevel) {
    LevelStage stage;
    stage.EnterAndStart(stage.Level(1), [&] { stage.Question("P1", 1); });
    stage.Level(2)->Unlock();
    LevelManager::SetCurrentLevelState(LevelState::Animating);
    LevelManager::ToNextLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1));
    LevelManager::SetCurrentLevelState(LevelState::Finish);
    LevelManager::ToNextLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(2));
    EXPECT_TRUE(stage.Level(1)->StateBits() & LevelInfo::NEXT_MASK);
}

TEST(LevelMiniGame, SpGameStartHidesTheTransitionAndStartsTheCountdownWithoutChangingTheState) {
    LevelStage stage;
    // A scene name makes the level a mini-game in a scene of its own; it brings no points here,
    // and its end is reported through LevelFinish.
    stage.Level(1)->targetSceneName = "GuessGame";
    stage.Level(1)->TimeLimit = 30;
    LevelManager::EnterLevel(stage.Level(1));
    stage.Step(2);
    LevelManager::SpGameStart();
    stage.Step(2);
    EXPECT_TRUE(LevelManager::TimerRunning());
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 30);
    // No question is asked, so the state stays at EnteringScene, and LevelFinish must be accepted
    // from there.
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::EnteringScene);
    LevelManager::LevelFinish();
    stage.Step();
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::Finish);
    EXPECT_TRUE(stage.Level(1)->Completed());
    EXPECT_FALSE(LevelManager::TimerRunning());
}

TEST(LevelMiniGame, TheHintButtonOpensNoticeEightWithTheHintAndAnswerTexts) {
    LevelStage stage;
    stage.Level(1)->targetSceneName = "GuessGame";
    LevelManager::EnterLevel(stage.Level(1));
    // An ordinary level asks for an ad and then points at an answer. A mini-game has no answer
    // point to show, so it opens a notice with two texts instead, without an ad.
    LevelManager::TipButtonClick();
    ASSERT_EQ(stage.notices.size(), 1u);
    EXPECT_EQ(stage.notices[0].kind, NoticePanelScript::kHintAndAnswer);
    EXPECT_EQ(stage.notices[0].text, MLSID("err1").ToLocalizeString());
    EXPECT_EQ(stage.notices[0].text2, MLSID("err2").ToLocalizeString());
    EXPECT_TRUE(stage.adPlacements.empty());
}

// What belongs to one entry ends with it: its countdown, its flows, its finish.
class LevelEntry : public ::testing::Test {
protected:
    // Set before a level is entered, because tests below go to level 2 without having completed
    // level 1.
    LevelEntry() { LevelStage::SetStat(StatsType::UnlockAllLevel, 2); }
    void Start(int level) {
        // Each start adds a point, so points[0] still belongs to the first entry after a second
        // start.
        stage.EnterAndStart(stage.Level(level), [this] { points.push_back(stage.Question("P1", 1)); });
    }
    // What the scene manager announces when the player leaves the level for another scene.
    static void LeaveForTheSelection() {
        EventMessage m;
        m.messageType = EventMessageType::BaseEventType;
        m.eventType = BaseEventType::StartEnterScene;
        m.passingString = "LevelSelectionScene";
        MessageBroker::Default().Publish(m);
    }

    LevelStage stage;
    std::vector<LevelQuestionPoint*> points;
};

TEST_F(LevelEntry, ATimedLevelLeftEarlyDoesNotFailTheNextOne) {
    stage.Level(1)->TimeLimit = 30;
    stage.Level(2)->targetSceneName = "GuessGame";  // no start of play that would stop it
    Start(1);
    stage.StepSeconds(5);
    ASSERT_TRUE(LevelManager::TimerRunning());
    LevelManager::EnterLevel(stage.Level(2));
    EXPECT_FALSE(LevelManager::TimerRunning());
    // 30 - 5 = 25 s were left on the old countdown, so it would have run out within these 30 s.
    stage.StepSeconds(30);
    EXPECT_TRUE(stage.finishPanels.empty()) << "no failure page 25 s into the next level";
    EXPECT_EQ(stage.scenes.back(), "GuessGame");
}

TEST_F(LevelEntry, LeavingTheLevelsSceneEndsTheEntryAndKeepsWhatItShows) {
    stage.Level(1)->TimeLimit = 30;
    Start(1);
    // Taken before leaving and read afterwards: an ended session is marked as such and stays
    // readable while its level is still the current one.
    LevelSession* entry = LevelManager::Session();
    ASSERT_NE(entry, nullptr);
    LeaveForTheSelection();
    EXPECT_TRUE(entry->Ended());
    EXPECT_FALSE(LevelManager::TimerRunning());
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(1)) << "the level stays the current one";
    stage.StepSeconds(31);
    EXPECT_TRUE(stage.finishPanels.empty());
    // A tap that still reaches the old picture starts nothing.
    auto tap = stage.Tap({points[0]->GetGameObject()});
    points[0]->OnPointerClick(*tap);
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_FALSE(stage.Level(1)->Completed());
}

TEST_F(LevelEntry, AnAnswerOfTheOldEntryNeverStepsTheNewOne) {
    stage.holdFeature = true;
    Start(1);
    auto tap = stage.Tap({points[0]->GetGameObject()});
    points[0]->OnPointerClick(*tap);  // the answer's close-up stays open
    ASSERT_TRUE(stage.closeFeature);
    // A copy, so the old close-up's callback is kept whatever the stage stores there during the
    // second start.
    const std::function<void()> closeOld = stage.closeFeature;
    stage.holdFeature = false;
    Start(2);
    // Each entry has a single answer, so if this stale step counted for level 2 it would finish it
    // within the second that follows.
    closeOld();  // the player's release reaches the old close-up
    stage.StepSeconds(1);
    EXPECT_EQ(LevelManager::CurrentLevel(), stage.Level(2));
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_FALSE(stage.Level(1)->Completed());
    EXPECT_TRUE(stage.finishPanels.empty());
}

TEST_F(LevelEntry, ASecondFinishOfTheSameEntryDoesNothing) {
    Start(1);
    LevelManager::LevelFinish();
    LevelManager::LevelFinish();  // a mini-game that reports its end twice
    stage.StepSeconds(1);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_EQ(std::count(stage.events.begin(), stage.events.end(), "kq_level_pass:pass_lv1"), 1);
    // The same level entered again finishes again.
    Start(1);
    // The guard belongs to the entry and not to the level: the first two calls gave one panel and
    // one pass event, and this entry adds the second panel.
    LevelManager::LevelFinish();
    stage.StepSeconds(1);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(stage.finishPanels, (std::vector<bool>{true, true}));
}

TEST_F(LevelEntry, TheFailurePageIsToldWhyAndAFinishedEntryCannotFail) {
    stage.Level(1)->TimeLimit = 2;
    Start(1);
    stage.StepSeconds(2.5);
    // A failure does not end the entry, so further ones are reported in order after the TimeUp of
    // the countdown, which ran out at 2 of the 2.5 s played.
    LevelManager::LevelFail(LevelFailure::OutOfChances);
    LevelManager::LevelFail(LevelFailure::Caught);
    EXPECT_EQ(stage.failures,
              (std::vector<LevelFailure>{LevelFailure::TimeUp, LevelFailure::OutOfChances, LevelFailure::Caught}));
    LevelManager::LevelFinish();
    stage.StepSeconds(1);
    LevelManager::LevelFail(LevelFailure::Caught);  // a contact after the finish
    EXPECT_EQ(stage.failures.size(), 3u);
    EXPECT_EQ(stage.finishPanels.back(), true);
}

}  // namespace
}  // namespace tx::test

namespace tx::test {
namespace {

TEST(LevelFinding, AFoundPointChangesColourAndTheStepCountsAfterBothTweensAndTheWait) {
    LevelStage stage;
    // The material and the finding flag are set before the start because the point gets its look
    // when it registers, which also turns its dark grey sprite white.
    stage.manager->findingGameMat = std::make_shared<Material>("hsv");
    stage.Level(1)->isFindingLevel = true;
    stage.Level(1)->correctSoundID.id = 10020;
    LevelQuestionPoint* point = nullptr;
    stage.EnterAndStart(stage.Level(1), [&] {
        point = stage.MakePoint<LevelQuestionPoint>("P1", [](GameObject& g, LevelQuestionPoint&) {
            g.AddComponent<SpriteRenderer>()->SetColor(Color{0.2f, 0.2f, 0.2f, 1});
        });
        // A second answer keeps question 1 open; with P1 alone its step would finish the level
        // instead of leaving it at step 1.
        stage.Question("P2", 1);
    });
    ASSERT_NE(point->material(), nullptr) << "registration gives the finding look";
    EXPECT_EQ(point->GetComponent<SpriteRenderer>()->GetColor(), (Color{1, 1, 1, 1}));

    auto tap = stage.Tap({point->GetGameObject()});
    point->OnPointerClick(*tap);
    EXPECT_EQ(stage.Sounds(10020), 1);
    EXPECT_TRUE(stage.view.empty()) << "no effect and no close-up in a finding level";
    stage.StepSeconds(0.2);
    EXPECT_LT(point->material()->GetFloat(LevelQuestionPoint::kHsvSaturation), 1.0f);
    // In all 0.2 + 0.7 = 0.9 s have passed, just beyond the 0.3 + 0.5 = 0.8 s needed.
    stage.StepSeconds(0.7);  // both tweens (0.3 s), then the half second of the step
    EXPECT_FLOAT_EQ(point->material()->GetFloat(LevelQuestionPoint::kHsvSaturation), 1.0f);
    EXPECT_FLOAT_EQ(point->material()->GetFloat(LevelQuestionPoint::kHsvBright), 1.0f);
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
}

}  // namespace
}  // namespace tx::test

namespace tx::test {
namespace {

TEST(LevelStartFailure, AMissingPictureIsReportedAndTheLevelStillStarts) {
    LevelStage stage;
    stage.Level(1)->MainTemplate.key = "Assets/Levels/Missing.template";
    LogCapture log({LogLevel::Error});
    stage.EnterAndStart(stage.Level(1), [&] { stage.Question("P1", 1); });
    EXPECT_TRUE(log.Contains("Level \"L1\"") && log.Contains("Assets/Levels/Missing.template"));
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
    EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 1);
}

TEST(LevelStartFailure, AFlowOfAnEarlierEntryStopsWhenAnotherLevelIsEntered) {
    LevelStage stage;
    LevelStage::SetStat(StatsType::UnlockAllLevel, 2);
    stage.EnterAndStart(stage.Level(1), [&] { stage.Question("P1", 1); });
    LevelManager::SkipStage();  // the step would finish level 1 after half a second
    LevelManager::EnterLevel(stage.Level(2));
    stage.StepSeconds(1);
    EXPECT_FALSE(stage.Level(1)->Completed());
    EXPECT_TRUE(stage.finishPanels.empty());
    // Level 2 was entered but not started, so it is left in EnteringScene; the skipped step has
    // not moved it to Finish.
    EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::EnteringScene);
}

}  // namespace
}  // namespace tx::test
