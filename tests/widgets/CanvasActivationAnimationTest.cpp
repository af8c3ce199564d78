/*
 * Checks a panel that is shown and hidden by fading its CanvasGroup over a fixed duration. The
 * fixture sets 0.4 s, which is four frames, and runs one frame so that the controller has
 * initialised before a test begins. The fade and the stream returned by SetActive keep separate
 * time, so the tests compare Alpha() with the frames recorded by test::Watch.
 */
#include "widgets/CanvasActivationAnimation.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "widgets/ActivationAnimationTestSupport.h"

namespace tx {
namespace {

class CanvasActivationAnimationTest : public test::ActivationAnimationTest {
protected:
    CanvasActivationAnimationTest() {
        group = panel->AddComponent<CanvasGroup>();
        // Any value other than 1 will do: it shows that initialising really writes the alpha.
        group->SetAlpha(0.3f);
        controller = panel->AddComponent<CanvasActivationAnimation>();
        controller->duration = 0.4f;
        Frames(1);
    }
    float Alpha() const { return group->Alpha(); }

    CanvasGroup* group = nullptr;
    CanvasActivationAnimation* controller = nullptr;
};

TEST_F(CanvasActivationAnimationTest, InitialiseLeavesTheFadeRewoundAtFullAlpha) {
    EXPECT_EQ(controller->canvasGroup.Get(), group);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Frames(5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // The tween exists after initialising but stands still, so five idle frames leave the alpha
    // alone.
    EXPECT_TRUE(controller->twnr);
    EXPECT_FALSE(controller->twnr.IsPlaying());
}

// The fade starts with the call; the stream times its wait from the subscription.
TEST_F(CanvasActivationAnimationTest, HideFadesFromTheCallAndSwitchesOffDurationAfterSubscription) {
    const Observable<Unit> hide = controller->SetActive(false);
    Frames(2);
    EXPECT_LT(Alpha(), 1);
    const std::uint64_t subscribed = Frame();
    auto log = test::Watch(hide);
    Frames(2);
    EXPECT_NEAR(Alpha(), 0, 1e-5);  // the fade is over
    // The fade began two frames before the subscription and has used up its 0.4 s, but the stream
    // has waited only two of its four frames.
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(log->values, std::vector<std::uint64_t>{subscribed + 4});
    EXPECT_EQ(log->completedAt, subscribed + 4);
}

TEST_F(CanvasActivationAnimationTest, ShowDuringAHalfDoneHideFadesBackFromWhereItIs) {
    // Subscribed at once, so this hide would switch the panel off four frames from here, which is
    // two frames into the show that follows.
    controller->SetActive(false).Subscribe();
    Frames(2);
    const float reached = Alpha();
    EXPECT_GT(reached, 0.05f);
    EXPECT_LT(reached, 0.95f);
    const std::uint64_t start = Frame();
    auto show = test::Watch(controller->SetActive(true));
    Frames(1);
    EXPECT_GT(Alpha(), reached);
    Frames(1);
    EXPECT_NEAR(Alpha(), 1, 1e-5);  // back at the start after the two frames it had gone
    EXPECT_FALSE(show->Done());     // yet the show lasts the full duration
    Frames(2);
    EXPECT_EQ(show->completedAt, start + 4);
    // Seven frames into the show, well past the moment at which the hide would have ended.
    Frames(3);
    EXPECT_TRUE(panel->ActiveSelf());  // the overtaken hide does not switch it off
    EXPECT_NEAR(Alpha(), 1, 1e-5);
}

TEST(CanvasActivationAnimationSetUp, MissingCanvasGroupIsReported) {
    Engine engine;
    GameObject::Create("other root");
    test::LogCapture log({LogLevel::Error});
    GameObject* panel = GameObject::Create("bare");
    auto* controller = panel->AddComponent<CanvasActivationAnimation>();
    // The controller looks for its group by this step, so the capture has to be in place before
    // it.
    engine.Step(0.1);
    EXPECT_TRUE(log.Contains("CanvasActivationAnimation on \"bare\": the object has no CanvasGroup"));
    // Without a group nothing can fade, yet the hide still completes and switches the object off.
    auto hide = test::Watch(controller->SetActive(false));
    engine.StepFrames(3, 0.1);
    EXPECT_TRUE(hide->Done());
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace tx
