/*
 * Checks which answer a hint points to and how the hint marker moves. The first tests register
 * question points at level start and press the hint button, reading the outcome from the stage's
 * view and advert records. The last one drives the marker component frame by frame and compares
 * its position with its target's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/TipItemEffectSubCell.h"
#include "level/core/LevelTestStage.h"
#include "platform/scene/Transform.h"

namespace tx::test {
namespace {

TEST(LevelHint, TheCandidateIsTheLowestQuestionThenTheLowestStepWhateverTheRegistrationOrder) {
    LevelStage stage;
    LevelQuestionPoint *late = nullptr, *second = nullptr, *first = nullptr;
    // Registered in the reverse of the expected order: (question 2, step 1), (1, 2), (1, 1). The
    // question is compared first, which drops P3, then the step, which picks P1 over P2.
    stage.EnterAndStart(stage.Level(1), [&] {
        late = stage.Question("P3", 2, 1);
        second = stage.Question("P2", 1, 2);
        first = stage.Question("P1", 1, 1);
    });
    EXPECT_EQ(LevelManager::TipCandidate(), first);
    LevelManager::TipButtonClick();
    EXPECT_EQ(stage.view.back(), "Tip:P1");
    (void)late;
    (void)second;
}

TEST(LevelHint, NoUnansweredPointMeansNoAdvertisement) {
    LevelStage stage;
    stage.EnterAndStart(stage.Level(1));
    // Set by hand so that the state allows a hint and the missing point is the only reason for no
    // advert.
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    LevelManager::TipButtonClick();
    EXPECT_TRUE(stage.adPlacements.empty());
}

TEST(LevelHintEffect, CirclesItsFirstTargetOnceEveryTwoSecondsStartingAbove) {
    LevelStage stage;
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({1, 2, 0});
    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({-5, -5, 0});
    auto* effect = GameObject::Create("Effect")->AddComponent<TipItemEffectSubCell>();
    effect->Show(target->GetTransform());
    effect->Show(other->GetTransform());  // already running: keeps its first target
    EXPECT_EQ(stage.Sounds(10006), 1);
    stage.Step();
    Vector3 p = effect->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    // The circle has a radius of 2.5, so the start above the target at (1, 2) is y = 2 + 2.5 =
    // 4.5.
    EXPECT_NEAR(p.y, 4.5, 1e-4);
    // Half a second of a two-second turn is 90 degrees clockwise: x = 1 + 2.5 = 3.5 and y = 2. The
    // wider tolerance allows for whole frames.
    stage.StepSeconds(0.5);  // a quarter turn: to the right
    p = effect->GetTransform()->Position();
    EXPECT_NEAR(p.x, 3.5, 0.1);
    EXPECT_NEAR(p.y, 2, 0.1);
    stage.StepSeconds(1.5);  // back above
    p = effect->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1, 0.1);
    EXPECT_NEAR(p.y, 4.5, 0.1);

    effect->Stop();
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
    effect->Show(other->GetTransform());  // a new run takes the new target
    stage.Step();
    // The new run starts above its target again instead of keeping the old angle: -5 + 2.5 = -2.5.
    EXPECT_NEAR(effect->GetTransform()->Position().y, -2.5, 1e-4);
}

}  // namespace
}  // namespace tx::test
