/*
 * Checks a panel that is shown and hidden by fading the alpha of an Image, a CanvasGroup or a
 * SpriteRenderer, chosen by fadeType. MakeFade adds the target and the controller, and the first
 * frame then lets the controller find the target and set its starting alpha. After that SetActive
 * starts a fade and returns a stream that emits once at the start and once at the end. With frames
 * of 0.1 s the default 0.25 s fade ends in the third frame.
 */
#include "widgets/FadeActivationAnimation.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "widgets/ActivationAnimationTestSupport.h"

namespace tx {
namespace {

using FadeType = FadeActivationAnimation::FadeType;

class FadeActivationAnimationTest : public test::ActivationAnimationTest {
protected:
    // Adds the target before the controller and the type after it. This order works because the
    // controller reads its settings on the first frame, so callers can change further fields on
    // the result until they run one.
    FadeActivationAnimation* MakeFade(FadeType type = FadeType::Sprite) {
        switch (type) {
            case FadeType::Image: panel->AddComponent<Image>(); break;
            case FadeType::CanvasGroup: panel->AddComponent<CanvasGroup>(); break;
            case FadeType::Sprite: panel->AddComponent<SpriteRenderer>(); break;
        }
        auto* fade = panel->AddComponent<FadeActivationAnimation>();
        fade->fadeType = type;
        return fade;
    }
};

TEST_F(FadeActivationAnimationTest, InitialiseFindsTheTargetAndSetsTheAlphaOfTheOwnSwitch) {
    struct Case {
        const char* name;
        FadeType type;
        bool on;
        float expected;
        // Reads the alpha straight from the target, so that fade->Alpha() is checked against an
        // independent value.
        std::function<float(GameObject*)> alpha;
    };
    const std::vector<Case> cases = {
        {"image, shown", FadeType::Image, true, 0.9f,
         [](GameObject* g) { return g->GetComponent<Image>()->GetColor().a; }},
        {"canvas group, hidden", FadeType::CanvasGroup, false, 0.1f,
         [](GameObject* g) { return g->GetComponent<CanvasGroup>()->Alpha(); }},
        {"sprite, hidden", FadeType::Sprite, false, 0.1f,
         [](GameObject* g) { return g->GetComponent<SpriteRenderer>()->GetColor().a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's panel, because MakeFade adds its components to whatever panel
        // points to.
        panel = GameObject::Create(c.name, canvas->GetTransform());
        FadeActivationAnimation* fade = MakeFade(c.type);
        // Limits other than 0 and 1 show that the starting alpha is taken from the fields:
        // endValue for a panel that is on, startValue for one that is off.
        fade->startValue = 0.1f;
        fade->endValue = 0.9f;
        fade->fadeTime = 0.7f;
        fade->fadeEase = Ease::OutBack;
        panel->SetActive(c.on);
        Frames(1);
        EXPECT_NEAR(c.alpha(panel), c.expected, 1e-6);
        EXPECT_NEAR(fade->Alpha(), c.expected, 1e-6);
        EXPECT_FLOAT_EQ(fade->fadeOutTime, 0.7f);  // not separate: the show's fade is copied
        EXPECT_EQ(fade->fadeOutEase, Ease::OutBack);
    }
}

TEST_F(FadeActivationAnimationTest, SeparateCloseFadeKeepsItsOwnTimeAndEase) {
    FadeActivationAnimation* fade = MakeFade();
    fade->separateAnimOnClose = true;
    // Set apart from the show's 0.25 s on purpose: with that time the panel would already be off
    // at the check after four frames.
    fade->fadeOutTime = 0.5f;
    fade->fadeOutEase = Ease::InQuad;
    Frames(1);
    EXPECT_FLOAT_EQ(fade->fadeOutTime, 0.5f);
    EXPECT_EQ(fade->fadeOutEase, Ease::InQuad);
    auto hide = test::Watch(fade->SetActive(false));
    Frames(4);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(FadeActivationAnimationTest, ShowEmitsAtTheStartAndAtTheEnd) {
    panel->SetActive(false);
    FadeActivationAnimation* fade = MakeFade();
    Frames(1);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    const std::uint64_t start = Frame();
    auto show = test::Watch(fade->SetActive(true));
    // The first value arrives within the subscription itself, in the same frame.
    EXPECT_EQ(show->values, std::vector<std::uint64_t>{start});
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);
    EXPECT_NEAR(fade->Alpha(), 0.4f, 1e-4);  // linear over 0.25 s
    Frames(2);
    EXPECT_NEAR(fade->Alpha(), 1, 1e-5);
    // 0.25 s is two and a half frames, so the end is noticed in the third.
    EXPECT_EQ(show->values, (std::vector<std::uint64_t>{start, start + 3}));
    EXPECT_EQ(show->completedAt, start + 3);
}

// Not separate: hiding takes the show's 0.25 s and its easing.
TEST_F(FadeActivationAnimationTest, HideUsesTheShowFadeWhenNotSeparate) {
    FadeActivationAnimation* fade = MakeFade();
    fade->fadeEase = Ease::InQuad;
    Frames(1);
    const std::uint64_t start = Frame();
    auto hide = test::Watch(fade->SetActive(false));
    Frames(1);
    // Easing applies to progress: 0.1 s of 0.25 s is 0.4, squared 0.16, so the alpha has dropped
    // from 1 to 0.84.
    EXPECT_NEAR(fade->Alpha(), 1 - 0.16f, 1e-4);  // InQuad at 0.4
    Frames(1);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(fade->Alpha(), 0, 1e-5);
    EXPECT_EQ(hide->values, (std::vector<std::uint64_t>{start, start + 3}));
}

TEST_F(FadeActivationAnimationTest, UnderASwitchedOffParentTheAlphaIsSetAtOnceButTheWaitStays) {
    panel->SetActive(false);
    FadeActivationAnimation* fade = MakeFade();
    Frames(1);
    // Switched off only after the controller has initialised, so just the transition meets the
    // hidden parent. Nobody could see a fade there, so none is started, but callers still get the
    // usual three-frame timing.
    canvas->SetActive(false);
    const std::uint64_t start = Frame();
    auto show = test::Watch(fade->SetActive(true));
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
    EXPECT_FALSE(fade->RunningFade());
    Frames(2);
    EXPECT_FALSE(show->Done());
    Frames(1);
    EXPECT_EQ(show->completedAt, start + 3);
}

// A root object has no parent that could hide it: it fades like a visible one.
TEST_F(FadeActivationAnimationTest, ARootObjectFades) {
    panel = GameObject::Create("root panel");
    FadeActivationAnimation* fade = MakeFade();
    Frames(1);
    auto hide = test::Watch(fade->SetActive(false));
    EXPECT_TRUE(fade->RunningFade());
    Frames(1);
    EXPECT_NEAR(fade->Alpha(), 0.6f, 1e-4);
}

TEST_F(FadeActivationAnimationTest, ANewTransitionStopsTheRunningFadeWhereItIs) {
    FadeActivationAnimation* fade = MakeFade();
    Frames(1);
    auto hide = test::Watch(fade->SetActive(false));
    Frames(1);
    EXPECT_NEAR(fade->Alpha(), 0.6f, 1e-4);
    auto show = test::Watch(fade->SetActive(true));
    Frames(1);
    // The show covers the remaining distance in its own full time: after 0.4 of it the alpha is
    // 0.6 + 0.4 × 0.4 = 0.76. A restart from 0 would give 0.4.
    EXPECT_NEAR(fade->Alpha(), 0.6f + 0.4f * 0.4f, 1e-4);  // from 0.6, not from 0
    Frames(3);
    // An overtaken hide still completes, so whoever waits for it is not left hanging; it merely
    // skips the switching off.
    EXPECT_TRUE(hide->Done());
    EXPECT_TRUE(show->Done());
    EXPECT_TRUE(panel->ActiveSelf());  // the overtaken hide leaves it on
    EXPECT_NEAR(fade->Alpha(), 1, 1e-5);
}

TEST_F(FadeActivationAnimationTest, DestroyedControllerEndsAfterTheFirstValue) {
    FadeActivationAnimation* fade = MakeFade();
    Frames(1);
    auto hide = test::Watch(fade->SetActive(false));
    Object::Destroy(fade);
    Frames(1);
    // The value from the subscription is the only one: the stream completes without the closing
    // value, and the panel is left on.
    EXPECT_EQ(hide->values.size(), 1u);
    EXPECT_TRUE(hide->Done());
    Frames(5);
    EXPECT_TRUE(panel->ActiveSelf());
    // Taken from the renderer, because fade points to the destroyed controller.
    const float left = panel->GetComponent<SpriteRenderer>()->GetColor().a;
    Frames(2);
    EXPECT_FLOAT_EQ(panel->GetComponent<SpriteRenderer>()->GetColor().a, left);  // its fade went too
}

TEST_F(FadeActivationAnimationTest, MissingTargetIsReportedAndTheControllerStillSwitches) {
    test::LogCapture log({LogLevel::Error});
    // An Image does not satisfy the default type: the controller does not fall back to another
    // kind of target.
    panel->AddComponent<Image>();
    auto* fade = panel->AddComponent<FadeActivationAnimation>();  // Sprite by default
    Frames(1);
    EXPECT_TRUE(log.Contains("FadeActivationAnimation on \"panel\": fadeType asks for SpriteRenderer"));
    auto hide = test::Watch(fade->SetActive(false));
    Frames(3);
    EXPECT_TRUE(hide->Done());
    EXPECT_FALSE(panel->ActiveSelf());
    // The Image was never adopted, so its alpha is unchanged after the hide.
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->GetColor().a, 1);
}

}  // namespace
}  // namespace tx
