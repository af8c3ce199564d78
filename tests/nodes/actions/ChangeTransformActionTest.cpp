// Setting or tweening a transform's local position or scale from a node: the start and end
// values of every combination of animation, setFrom and setRelative, and when it finishes.
#include <gtest/gtest.h>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/ChangeLocalPositionAction.h"
#include "nodes/actions/ChangeScaleAction.h"
#include "platform/tween/Tweens.h"

namespace tx {
namespace {

// The suite's parameter: each test runs once on the position action and once on the scale action,
// with the same numbers.
enum class Property { LocalPosition, LocalScale };

// The same configuration on either action.
struct Settings {
    bool useAnimation, setFrom, setRelative;
};

class ChangeTransformActionTest : public test::ActionTestStage, public ::testing::WithParamInterface<Property> {
protected:
    ChangeTransformActionTest() {
        moved = GameObject::Create("Moved")->GetTransform();
        // Only the property under test is set to kStart; the other keeps the value it was created
        // with.
        Set(kStart);
    }

    // Each call adds another action to the same node, but a run belongs only to the action passed
    // to Start(), so those left by earlier cases do nothing. The ease is linear to make the value
    // proportional to time, which the half-way check relies on.
    NodeCompleteAction* Make(Settings s, Vector3 value, float duration = 0.5f) {
        if (GetParam() == Property::LocalPosition) {
            auto* a = Add<ChangeLocalPositionAction>();
            a->target = moved;
            a->targetPosition = value;
            a->useAnimation = s.useAnimation;
            a->setFrom = s.setFrom;
            a->setRelative = s.setRelative;
            a->duration = duration;
            a->ease = Ease::Linear;
            return a;
        }
        auto* a = Add<ChangeScaleAction>();
        a->target = moved;
        a->targetScale = value;
        a->useAnimation = s.useAnimation;
        a->setFrom = s.setFrom;
        a->setRelative = s.setRelative;
        a->duration = duration;
        a->ease = Ease::Linear;
        return a;
    }
    Vector3 Get() const { return GetParam() == Property::LocalPosition ? moved->LocalPosition() : moved->LocalScale(); }
    void Set(Vector3 v) {
        if (GetParam() == Property::LocalPosition)
            moved->SetLocalPosition(v);
        else
            moved->SetLocalScale(v);
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
    }

    static constexpr Vector3 kStart{1, 2, 3};
    static constexpr Vector3 kValue{4, 0, -2};
    // Component by component: 1 + 4 = 5, 2 + 0 = 2, 3 - 2 = 1.
    static constexpr Vector3 kStartPlusValue{5, 2, 1};
    Transform* moved = nullptr;
};

TEST_P(ChangeTransformActionTest, WithoutAnimationTheValueIsSetAndTheActionFinishesAtOnce) {
    // All flags off and all flags on are enough here. If setRelative had an effect, the second
    // would end at (5, 2, 1) instead of (4, 0, -2).
    for (Settings s : {Settings{false, false, false}, Settings{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "setFrom " << s.setFrom << ", setRelative " << s.setRelative);
        Set(kStart);
        test::ActionRun run = Start(Make(s, kValue));
        EXPECT_TRUE(run.Completed());
        ExpectNear(Get(), kValue, "setFrom and setRelative play no part");
    }
}

TEST_P(ChangeTransformActionTest, AnimatedRunsFromAndToTheRightValues) {
    struct Case {
        Settings settings;
        Vector3 atOnce;  // right after OnComplete
        Vector3 end;
    };
    const Case cases[] = {
        {{true, false, false}, kStart, kValue},          // to the value
        {{true, false, true}, kStart, kStartPlusValue},  // by the value
        {{true, true, false}, kValue, kStart},           // from the value back to here
        {{true, true, true}, kStartPlusValue, kStart},   // from here plus the value back to here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setFrom " << c.settings.setFrom << ", setRelative "
                                        << c.settings.setRelative);
        // The previous case left the transform at its own end value, and relative runs and runs
        // back to here depend on where they start.
        Set(kStart);
        test::ActionRun run = Start(Make(c.settings, kValue));
        EXPECT_FALSE(run.Completed());
        ExpectNear(Get(), c.atOnce, "at once");
        // 16 of 30 frames is about 53 %. Going from x = 1 to 4 gives about 2.6 against a middle of
        // 2.5, well inside the tolerance of 0.5.
        engine.StepFrames(16);  // about half way
        const Vector3 half = Get();
        EXPECT_NEAR(half.x, (c.atOnce.x + c.end.x) / 2, 0.5) << "under way";
        const int frames = FramesUntilDone(run);
        // The tween takes 30 frames and 16 have passed, so 14 remain, with up to two more for the
        // action to see the end.
        EXPECT_GE(frames, 14) << "finishes when the 0.5 s tween ends";
        EXPECT_LE(frames, 16);
        ExpectNear(Get(), c.end, "at the end");
    }
}

TEST_P(ChangeTransformActionTest, ATweenStoppedEarlyFinishesTheAction) {
    // At 5 s the tween needs 300 frames. After 10 of them x has gone only from 1 to about 1.1, so
    // both bounds below hold for a tween that was stopped and not completed.
    test::ActionRun run = Start(Make({true, false, false}, kValue, 5.0f));
    engine.StepFrames(10);
    Tweens::Kill(moved);
    // The kill does not complete the run by itself; the action notices it in the next frame.
    EXPECT_EQ(FramesUntilDone(run, 3), 1);
    EXPECT_GT(Get().x, kStart.x) << "it stays where it was stopped";
    EXPECT_LT(Get().x, kValue.x);
}

TEST_P(ChangeTransformActionTest, DestroyingTheTargetFinishesTheAction) {
    test::ActionRun run = Start(Make({true, false, false}, kValue, 5.0f));
    engine.StepFrames(10);
    Object::Destroy(moved->GetGameObject());
    // Only the run is examined from here on, because the transform behind `moved` has been
    // destroyed.
    EXPECT_GE(FramesUntilDone(run, 3), 1);
    EXPECT_TRUE(run.Completed());
}

TEST_P(ChangeTransformActionTest, WithoutATargetItIsLoggedAndFinishes) {
    test::LogCapture log({LogLevel::Error});
    NodeCompleteAction* action = Make({true, false, false}, kValue);
    // Make() always sets a target, so it is cleared afterwards. Just one of the two casts
    // succeeds, depending on the parameter.
    if (auto* a = dynamic_cast<ChangeLocalPositionAction*>(action)) a->target = Ref<Transform>();
    if (auto* a = dynamic_cast<ChangeScaleAction*>(action)) a->target = Ref<Transform>();
    // Although an animation was asked for, the action must complete at once, or a node with a
    // missing target would wait forever.
    EXPECT_TRUE(Start(action).Completed());
    EXPECT_TRUE(log.Contains("no target"));
}

INSTANTIATE_TEST_SUITE_P(Properties, ChangeTransformActionTest,
                         ::testing::Values(Property::LocalPosition, Property::LocalScale), [](const auto& info) {
                             // The returned text becomes the suffix of the test name, so a failure
                             // shows which property it concerns.
                             return info.param == Property::LocalPosition ? "LocalPosition" : "LocalScale";
                         });

}  // namespace
}  // namespace tx
