// Driving a content-configured tween animation from a node: what each play type does to the
// animation and when the action finishes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ActionTestStage.h"
#include "nodes/actions/PlayTweenAnimationAction.h"
#include "platform/animation/TweenAnimation.h"

namespace tx {
namespace {

using Type = PlayTweenAnimationAction::Type;

// Pins down when PlayTweenAnimationAction finishes, using a real TweenAnimation that moves an
// object from x 0 to 10. Forward and Backward hold the node for delay plus duration, here 200 +
// 350 = 550 ms, while the other types finish inside Start. Two moments are kept apart: the action
// sets FinishActing on frame 33, and the run notices it one frame later, which is why
// FramesUntilDone gives 34.
class PlayTweenAnimationActionTest : public test::ActionTestStage {
protected:
    PlayTweenAnimationActionTest() {
        GameObject* object = GameObject::Create("Moved");
        moved = object->GetTransform();
        animation = object->AddComponent<TweenAnimation>();
        animation->animationType = TweenAnimationType::LocalMove;
        animation->endValue = {10, 0, 0};
        animation->delay = 0.2f;
        animation->duration = 0.35f;
        animation->ease = Ease::Linear;
        animation->autoPlay = false;
        // The tween has to survive its own end, because the tests rewind it and play it backwards
        // afterwards.
        animation->autoKill = false;
        action = Add<PlayTweenAnimationAction>();
        action->target = animation;
        // Steps once with the fields already set, before a test starts counting frames.
        engine.Step(kFrame);
    }

    Transform* moved = nullptr;
    TweenAnimation* animation = nullptr;
    PlayTweenAnimationAction* action = nullptr;
};

TEST_F(PlayTweenAnimationActionTest, ForwardFinishesAfterDelayPlusDurationNotBefore) {
    action->playType = Type::Forward;
    test::ActionRun run = Start(action);
    engine.StepFrames(32);  // 533 ms
    EXPECT_FALSE(action->FinishActing) << "finished before the animation's 550 ms";
    engine.Step(kFrame);  // 550 ms
    EXPECT_TRUE(action->FinishActing);
    EXPECT_FALSE(run.Completed()) << "the node's run sees the flag at its next look";
    engine.Step(kFrame);
    EXPECT_TRUE(run.Completed());
    // Leaves the tween a little room, as it need not reach its end on the very frame on which the
    // wait runs out.
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(moved->LocalPosition().x, 10) << "the animation played forwards to its end";
}

TEST_F(PlayTweenAnimationActionTest, ForwardRewindsFirstAndBackwardReturns) {
    action->playType = Type::Forward;
    EXPECT_EQ(FramesUntilDone(Start(action)), 34);  // flag at 550 ms, seen a frame later
    engine.StepFrames(2);
    ASSERT_FLOAT_EQ(moved->LocalPosition().x, 10);

    test::ActionRun forward = Start(action);
    // One frame is far inside the 200 ms delay, so x is 0 only if Forward rewound the animation
    // from 10.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(moved->LocalPosition().x, 0) << "a second Forward plays from the start again";
    // One of the 34 frames has already been stepped above.
    EXPECT_EQ(FramesUntilDone(forward), 33);
    engine.StepFrames(2);

    action->playType = Type::Backward;
    test::ActionRun backward = Start(action);
    EXPECT_FALSE(backward.Completed());
    const int frames = FramesUntilDone(backward);
    EXPECT_EQ(frames, 34) << "Backward waits the delay plus the duration too";
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(moved->LocalPosition().x, 0);
}

TEST_F(PlayTweenAnimationActionTest, OtherTypesFinishAtOnce) {
    struct Case {
        Type type;
        bool playingAfter;
    };
    // Kill stands last because it leaves the tween inactive, and the Restart that opens each round
    // would otherwise have to work on a killed one.
    const Case cases[] = {{Type::Restart, true}, {Type::Pause, false}, {Type::Reset, false}, {Type::Kill, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        animation->Restart();
        // 20 frames are about 333 ms, or 133 ms past the delay, so x stands near 3.8 of 10 when
        // the action comes in.
        engine.StepFrames(20);  // past the delay, moving
        ASSERT_TRUE(animation->IsPlaying());
        const float before = moved->LocalPosition().x;
        action->playType = c.type;
        test::ActionRun run = Start(action);
        EXPECT_TRUE(run.Completed());
        // Five frames are about 83 ms, less than the delay. A restarted animation is therefore
        // still at its start, clearly below `before`.
        engine.StepFrames(5);
        EXPECT_EQ(animation->IsPlaying(), c.playingAfter);
        switch (c.type) {
            case Type::Restart:
                EXPECT_LT(moved->LocalPosition().x, before) << "restarted from the start, still playing";
                break;
            case Type::Pause:
            case Type::Kill: EXPECT_FLOAT_EQ(moved->LocalPosition().x, before) << "stays where it stood"; break;
            case Type::Reset: EXPECT_FLOAT_EQ(moved->LocalPosition().x, 0) << "back at the start"; break;
            default: break;
        }
        if (c.type == Type::Kill) {
            EXPECT_FALSE(animation->GetTween().IsActive());
        }
    }
}

TEST_F(PlayTweenAnimationActionTest, WithoutATargetNothingIsCalledAndItFinishesAtOnce) {
    for (Type type : {Type::Forward, Type::Backward, Type::Restart}) {
        action->target = Ref<TweenAnimation>();
        action->playType = type;
        EXPECT_TRUE(Start(action).Completed());
    }
    Object::Destroy(animation);
    engine.Step(kFrame);
    action->target = Ref<TweenAnimation>(nullptr);
    action->playType = Type::Forward;
    EXPECT_TRUE(Start(action).Completed());
}

TEST_F(PlayTweenAnimationActionTest, AnAnimationWithoutAnEndDoesNotHoldTheNode) {
    // Endless loops have no end to wait for, so Forward must finish at once and leave the
    // animation running.
    animation->loops = -1;
    action->playType = Type::Forward;
    EXPECT_TRUE(Start(action).Completed());
    engine.StepFrames(5);
    EXPECT_TRUE(animation->IsPlaying());
}

TEST(PlayTweenAnimationWait, WholeMillisecondsRoundedUp) {
    struct Case {
        float delay, duration;
        std::int64_t milliseconds;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Part of a millisecond counts as a whole one: 0.1 ms gives 1 and 300.4 ms gives 301. Float
    // noise must not do the same, so 0.2f + 0.35f has to stay 550 and not become 551. An infinite
    // duration gives -1, and a negative sum gives 0.
    const Case cases[] = {{0.2f, 0.35f, 550},   {0, 0, 0},    {0.0001f, 0, 1}, {0, 1.5f, 1500},
                          {0.3f, 0.0004f, 301}, {0, inf, -1}, {-1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayTweenAnimationAction::WaitMilliseconds(c.delay, c.duration), c.milliseconds)
            << c.delay << " + " << c.duration;
}

}  // namespace
}  // namespace tx
