/*
 * Checks the press effect of a button: a pointer press scales it up and plays a click sound, and
 * the release springs it back to its original scale. Tests feed mouse events at a point inside the
 * button, advance frames of 1/60 s and read the scale through ScaleX(), while the fixture counts
 * sounds in clicks.
 */
#include "widgets/ButtonClickEffectScript.h"

#include <gtest/gtest.h>

#include "platform/input/PointerTestSupport.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "widgets/ClickSound.h"

namespace tx {
namespace {

class ButtonClickEffect : public test::PointerTest {
protected:
    ButtonClickEffect() {
        // Replaces the sound output with a counter, so a test can tell whether and how often a
        // click was played.
        ClickSound::SetPlayer([this] { ++clicks; });
        GameObject* go = GameObject::Create("Button");
        rect = go->AddComponent<RectTransform>();
        // Starts with the pivot in a corner, so that the move to the centre can be observed.
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({10, 20});
        effect = go->AddComponent<ButtonClickEffectScript>();
        ui.Add(go, 0, 0, 500, 500);
    }
    float ScaleX() const { return rect->GetTransform()->LocalScale().x; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    RectTransform* rect = nullptr;
    ButtonClickEffectScript* effect = nullptr;
    int clicks = 0;
};

// Scaling happens around the pivot, so it has to be central for even growth. Moving it by half of
// 200 × 100 shifts the position by (100, 50), which keeps the corners at (10, 20) and (210, 120).
TEST_F(ButtonClickEffect, MovesThePivotToTheCentreWithoutMovingTheRectangle) {
    EXPECT_EQ(rect->Pivot(), (Vector2{0.5f, 0.5f}));
    const auto corners = rect->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 10);
    EXPECT_FLOAT_EQ(corners[0].y, 20);
    EXPECT_FLOAT_EQ(corners[2].x, 210);
    EXPECT_FLOAT_EQ(corners[2].y, 120);
}

TEST_F(ButtonClickEffect, GrowsWhilePressedAndSpringsBackAfterTheRelease) {
    Feed(InputEvent::MouseDown({50, 50}));
    Frames(12);  // 0.2 s: the press tween (0.15 s) is done
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-4);
    // Counted before the release is fed: the sound belongs to the press.
    EXPECT_EQ(clicks, 1);
    Feed(InputEvent::MouseUp({50, 50}));
    Frames(30);  // 0.5 s: the release tween (0.4 s) is done
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4);
}

TEST_F(ButtonClickEffect, AQuickReleaseStartsTheReturnAtOnceFromWhereThePressGotTo) {
    Feed(InputEvent::MouseDown({50, 50}));
    Frames(2);
    const float reached = ScaleX();
    EXPECT_GT(reached, 1.0f);
    Feed(InputEvent::MouseUp({50, 50}));
    Frames(1);
    // Had the press tween run on it would keep growing towards 1.1 for 0.15 s; the return has
    // already begun instead (elastic ease-out overshoots at first, but never towards 1.1).
    Frames(6);
    // Nine frames, 0.15 s, have passed since the press, so a press tween still running would have
    // reached 1.1 by now.
    EXPECT_LT(ScaleX(), 1.1f - 1e-3);
    Frames(30);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4);
}

TEST_F(ButtonClickEffect, OffSwitchesAndCustomScales) {
    effect->playClickSound = false;
    effect->clickScaleModulus = 0.9f;
    // The pressed scale is the origin scale times the modulus, 2 × 0.9 = 1.8, and the release
    // returns to 2, not to 1.
    effect->originScale = {2, 2, 1};
    Feed(InputEvent::MouseDown({50, 50}));
    Frames(12);
    EXPECT_NEAR(ScaleX(), 1.8f, 1e-4);
    EXPECT_EQ(clicks, 0);
    Feed(InputEvent::MouseUp({50, 50}));
    Frames(30);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-4);

    effect->playClickAnim = false;  // no effect, and with it no sound
    effect->playClickSound = true;
    Tap({50, 50});
    Frames(12);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClickEffect, DestroyedMidPressStopsItsTweens) {
    Feed(InputEvent::MouseDown({50, 50}));
    Frames(2);
    Object::Destroy(effect);
    Frames(1);
    // Read one frame after Destroy, so the component is gone before the comparison starts. Neither
    // the interrupted press tween nor the later release may change the scale from here.
    const float frozen = ScaleX();
    Frames(20);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
    Feed(InputEvent::MouseUp({50, 50}));
    Frames(2);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
}

}  // namespace
}  // namespace tx
