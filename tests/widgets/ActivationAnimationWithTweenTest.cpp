/*
 * Checks how the tween-driven controller shows and hides its panel: it measures the longest "open"
 * and "close" animation during its first frame, plays the matching ones on request, and ends the
 * stream when that time is over. Tests therefore add their animations first, run one frame, and
 * only then ask for a transition. Frames last 0.1 s, so expected times are checked as frame
 * numbers counted from the subscription.
 */
#include "widgets/ActivationAnimationWithTween.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rx/Rx.h"
#include "platform/scene/Transform.h"
#include "support/LogCapture.h"
#include "widgets/ActivationAnimationTestSupport.h"

namespace tx {
namespace {

class ActivationAnimationWithTweenTest : public test::ActivationAnimationTest {
protected:
    // The animations live on a child while the controller sits on the panel, so a test can tell
    // the object that moves from the one that is switched on and off.
    ActivationAnimationWithTweenTest() {
        animated = GameObject::Create("animated", panel->GetTransform());
        controller = panel->AddComponent<ActivationAnimationWithTween>();
        controller->targetController = animated;
    }
    // Call this before the first frame, since that is when the controller works out its times. An
    // animation lasts delay plus duration, and its id decides whether it belongs to the show, the
    // hide or neither.
    TweenAnimation* Animation(std::string id, float delay, float duration) {
        auto* a = animated->AddComponent<TweenAnimation>();
        a->id = std::move(id);
        a->animationType = TweenAnimationType::LocalMove;
        a->ease = Ease::Linear;
        a->delay = delay;
        a->duration = duration;
        a->autoPlay = false;
        return a;
    }
    float X() const { return animated->GetTransform()->LocalPosition().x; }

    GameObject* animated = nullptr;
    ActivationAnimationWithTween* controller = nullptr;
};

TEST_F(ActivationAnimationWithTweenTest, ShowWaitsForTheLongestOpenAnimation) {
    TweenAnimation* first = Animation("open", 0, 0.3f);
    first->useFrom = true;
    first->endValue = {3, 0, 0};
    Animation("open", 0.2f, 0.2f)->endValue = {0, 0, 0};  // ends at 0.4 s
    Animation("close", 0, 1.0f);
    // An id that is neither "open" nor "close" must not count; otherwise its 5 s would show up in
    // one of the two times.
    Animation("other", 0, 5.0f);
    // The panel is already off when the first frame comes, and the times must be measured all the
    // same.
    panel->SetActive(false);
    Frames(1);  // initialised
    EXPECT_FLOAT_EQ(controller->openMaxTime, 0.4f);
    EXPECT_FLOAT_EQ(controller->closeMaxTime, 1.0f);
    EXPECT_EQ(controller->anim.Get(), first);

    const Observable<Unit> show = controller->SetActive(true);
    EXPECT_FALSE(panel->ActiveSelf());  // nothing before the subscription
    const std::uint64_t start = Frame();
    auto log = test::Watch(show);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(2);
    // After 0.2 s of 0.3 s the first animation stands at 3 × 2/3 = 2, while the second is only at
    // the end of its 0.2 s delay.
    EXPECT_NEAR(X(), 2, 1e-4);  // the open animations run
    Frames(1);
    // At 0.3 s the first open animation is over, but the stream has to wait for the second one,
    // which ends at 0.4 s.
    EXPECT_FALSE(log->Done());
    Frames(1);
    ASSERT_TRUE(log->Done());
    EXPECT_EQ(*log->completedAt, start + 4);
    EXPECT_EQ(log->values, std::vector<std::uint64_t>{start + 4});
}

TEST_F(ActivationAnimationWithTweenTest, HideRunsTheCloseAnimationsThenSwitchesOff) {
    TweenAnimation* close = Animation("close", 0.1f, 0.2f);
    close->endValue = {-3, 0, 0};
    Frames(1);
    const std::uint64_t start = Frame();
    auto log = test::Watch(controller->SetActive(false));
    Frames(2);
    EXPECT_TRUE(panel->ActiveSelf());
    // Of the 0.2 s played so far, 0.1 s was delay, so half of the 0.2 s move is done: -3 / 2 =
    // -1.5.
    EXPECT_NEAR(X(), -1.5f, 1e-4);
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(X(), -3, 1e-4);
    EXPECT_EQ(log->values, std::vector<std::uint64_t>{start + 3});
    EXPECT_EQ(log->completedAt, start + 3);
}

// Without any close animation the wait is 0: the object goes off on the next frame, never
// inside the call, also when the hide is asked for in the middle of a frame.
TEST_F(ActivationAnimationWithTweenTest, HideWithoutCloseAnimationEndsOnTheNextFrame) {
    Frames(1);
    EXPECT_FLOAT_EQ(controller->closeMaxTime, 0);
    auto log = test::Watch(controller->SetActive(false));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(log->Done());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(log->Done());

    panel->SetActive(true);
    std::shared_ptr<test::StreamLog> inFrame;
    // Taken inside the callback, because the end is expected relative to the frame in which the
    // hide was asked for.
    std::uint64_t askedIn = 0;
    engine.NextFrame([&] {  // the Frame phase, before this frame's timers
        askedIn = Frame();
        inFrame = test::Watch(controller->SetActive(false));
    });
    Frames(1);
    // The hide with its wait of 0 was requested before this frame's timers ran, and they must not
    // finish it yet.
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(inFrame->completedAt, askedIn + 1);
}

TEST_F(ActivationAnimationWithTweenTest, ALaterShowKeepsTheObjectOnWhenAnEarlierHideEnds) {
    Animation("close", 0, 0.5f);
    Animation("open", 0, 0.2f);
    Frames(1);
    auto hide = test::Watch(controller->SetActive(false));
    Frames(1);
    auto show = test::Watch(controller->SetActive(true));
    // The show ends 0.3 s after the start and the hide only at 0.5 s. The hide comes last, so it
    // would switch the panel off if the later request did not win; its stream still completes.
    Frames(5);
    EXPECT_TRUE(hide->Done());
    EXPECT_TRUE(show->Done());
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(ActivationAnimationWithTweenTest, ForeverLoopingAnimationCountsOneLoop) {
    // A loop count of -1 never ends, so a full sum would be endless. One loop gives 0.1 + 0.3 =
    // 0.4 s.
    Animation("open", 0.1f, 0.3f)->loops = -1;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->openMaxTime, 0.4f);
}

TEST_F(ActivationAnimationWithTweenTest, EmptyTargetIsReportedAndOnlySwitches) {
    // The capture has to exist before the first frame, because the empty target is reported there
    // and not when a transition is asked for.
    test::LogCapture log({LogLevel::Warning});
    controller->targetController = nullptr;
    Frames(1);
    EXPECT_TRUE(log.Contains("ActivationAnimationWithTween on \"panel\": targetController is empty"));
    EXPECT_EQ(controller->anim.Get(), nullptr);
    auto hide = test::Watch(controller->SetActive(false));
    Frames(1);
    EXPECT_TRUE(hide->Done());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ActivationAnimationWithTweenTest, DestroyedControllerEndsTheStreamWithoutItsLastSteps) {
    Animation("close", 0, 0.5f);
    Frames(1);
    auto hide = test::Watch(controller->SetActive(false));
    Frames(2);
    // Only the controller goes, two frames into a hide of five; the panel stays, so its state can
    // still be checked.
    Object::Destroy(controller);
    // Asking a controller that is going completes at once, and switches nothing.
    panel->SetActive(false);
    auto late = test::Watch(controller->SetActive(true));
    EXPECT_TRUE(late->Done());
    EXPECT_FALSE(panel->ActiveSelf());
    // Switched on by hand, so that a hide step left over from the destroyed controller would show
    // by turning the panel off.
    panel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(hide->Done());
    // The stream completes without a value, so a subscriber can tell a broken-off hide from a
    // finished one.
    EXPECT_TRUE(hide->values.empty());
    Frames(5);
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace tx
