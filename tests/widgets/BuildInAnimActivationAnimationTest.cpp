/*
 * Checks how a panel is shown and hidden by playing a position clip forwards or backwards. The
 * fixture gives the panel a 0.5 s clip that moves it from x = 0 to x = 5, so X() tells how far
 * playback has come. SetActive returns a stream, and the tests subscribe to it through
 * test::Watch, whose log holds the frames in which values and completion arrived.
 */
#include "widgets/BuildInAnimActivationAnimation.h"

#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "support/LogCapture.h"
#include "widgets/ActivationAnimationTestSupport.h"

namespace tx {
namespace {

class BuildInAnimActivationAnimationTest : public test::ActivationAnimationTest {
protected:
    BuildInAnimActivationAnimationTest() {
        clip = panel->AddComponent<ClipAnimation>();
        AnimationClip open;
        open.name = "Open";
        open.tracks.push_back({});
        // Two keys, 5 units apart over 0.5 s: at 0.1 s a frame, x changes by 1 per frame.
        open.tracks[0].position = {{0, {0, 0, 0}, ""}, {0.5f, {5, 0, 0}, ""}};
        clip->AddClip(open);
        controller = panel->AddComponent<BuildInAnimActivationAnimation>();
        controller->anim = clip;
        Frames(1);
    }
    float X() const { return panel->GetTransform()->LocalPosition().x; }

    ClipAnimation* clip = nullptr;
    BuildInAnimActivationAnimation* controller = nullptr;
};

TEST_F(BuildInAnimActivationAnimationTest, ShowPlaysTheClipForwardsForItsLength) {
    panel->SetActive(false);
    // Building the stream leaves the panel off; it is switched on when Watch subscribes below.
    const Observable<Unit> show = controller->SetActive(true);
    EXPECT_FALSE(panel->ActiveSelf());
    const std::uint64_t start = Frame();
    auto log = test::Watch(show);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(clip->IsPlaying("Open"));
    Frames(3);
    EXPECT_NEAR(X(), 3, 1e-4);
    Frames(2);
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_EQ(log->values, std::vector<std::uint64_t>{start + 5});
    EXPECT_EQ(log->completedAt, start + 5);
}

TEST_F(BuildInAnimActivationAnimationTest, HidePlaysItBackwardsThenSwitchesOff) {
    const std::uint64_t start = Frame();
    auto log = test::Watch(controller->SetActive(false));
    EXPECT_NEAR(X(), 5, 1e-4);  // from the end
    // Two of the five frames back from 5 leave x at 3. The panel has to stay on until the clip is
    // back at 0, or the rest of the motion would be invisible.
    Frames(2);
    EXPECT_NEAR(X(), 3, 1e-4);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(X(), 0, 1e-4);
    EXPECT_EQ(log->completedAt, start + 5);
}

TEST_F(BuildInAnimActivationAnimationTest, TheWaitIsTheLengthWhenSetActiveIsCalled) {
    const Observable<Unit> show = controller->SetActive(true);
    clip->clips[0].length = 2;  // a longer clip from now on: this show still waits 0.5 s
    const std::uint64_t start = Frame();
    auto log = test::Watch(show);
    Frames(5);
    EXPECT_EQ(log->completedAt, start + 5);
}

TEST_F(BuildInAnimActivationAnimationTest, WithoutAClipItOnlySwitchesOnTheNextFrame) {
    test::LogCapture warnings({LogLevel::Warning});
    // With no clip there is no length to wait for, so the hide takes effect one frame after the
    // subscription.
    controller->anim = nullptr;
    auto log = test::Watch(controller->SetActive(false));
    EXPECT_TRUE(warnings.Contains("BuildInAnimActivationAnimation on \"panel\": no clip animation"));
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(log->Done());
}

}  // namespace
}  // namespace tx
