/*
 * Drives a slider with pointer events, direct setters and a tween, and checks its value, its
 * change events and the anchors it gives to the fill and handle. The fixture records announced
 * values in a list, so tests can tell a silent change from a reported one. Pointer input is fed
 * first and takes effect in the frame that follows, which is why the press and release helpers
 * step one.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace tx {
namespace {

// A slider 80 × 20 with its centre at (50, 100): x 10..90, y 90..110.
class SliderTest : public test::UiStage {
protected:
    SliderTest() {
        Image* background = MakeImage("Volume", {50, 100}, {80, 20});
        slider = background->GetGameObject()->AddComponent<Slider>();
        fill = MakeRect("Fill", background->GetTransform());
        handle = MakeRect("Handle", background->GetTransform());
        // Once the slider collapses the handle's horizontal anchors to a point, this delta alone
        // makes it 6 wide.
        handle->SetSizeDelta({6, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged().Subscribe([this](float v) { values.push_back(v); });
        Frame();
    }

    // The rectangle starts out filling its parent. Its image ignores raycasts, so presses land on
    // the background that carries the slider, even where the handle is drawn.
    RectTransform* MakeRect(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        go->AddComponent<Image>()->SetRaycastTarget(false);
        return rect;
    }
    void Press(Vector2 at) {
        Feed(InputEvent::MouseDown(at));
        Frame();
    }
    void Release(Vector2 at) {
        Feed(InputEvent::MouseUp(at));
        Frame();
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingSetsTheValueFromThePointerInEveryDirection) {
    slider->SetMinValue(0);
    slider->SetMaxValue(200);
    struct Case {
        SliderDirection direction;
        Vector2 at;
        float normalized;
    };
    // Along x, (30 - 10) / 80 = 0.25; along y, (95 - 90) / 20 = 0.25. The reversed directions read
    // 1 - 0.25 = 0.75 at the same point.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {30, 100}, 0.25f}, {SliderDirection::RightToLeft, {30, 100}, 0.75f},
        {SliderDirection::BottomToTop, {50, 95}, 0.25f},  {SliderDirection::TopToBottom, {50, 95}, 0.75f},
        {SliderDirection::LeftToRight, {0, 100}, 0},  // before the start: clamped
        {SliderDirection::LeftToRight, {90, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->SetDirection(c.direction);
        // 100 is the expected result of none of the cases, so a press that did nothing would fail.
        // It also keeps the handle in the middle, away from the presses.
        slider->SetValueWithoutNotify(100);
        if (c.at.x < 10) {
            // Not on the slider: the press starts inside, the drag leaves it.
            Press({12, 100});
            Feed(InputEvent::MouseMove(c.at));
            Frame();
        } else {
            Press(c.at);
        }
        Release(c.at);
        EXPECT_NEAR(slider->Value(), 200 * c.normalized, 1e-3);
        EXPECT_NEAR(slider->NormalizedValue(), c.normalized, 1e-5);
    }
}

TEST_F(SliderTest, DraggingFollowsThePointerAndGrabbingTheHandleDoesNotJump) {
    Press({30, 100});
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5);
    Feed(InputEvent::MouseMove({31, 100}));  // less than the drag threshold still moves it
    Frame();
    EXPECT_NEAR(slider->Value(), 0.2625f, 1e-5);
    Feed(InputEvent::MouseMove({70, 100}));
    Frame();
    Release({70, 100});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
    // One event for the press and one for either move; the release at the last position adds none.
    ASSERT_EQ(values.size(), 3u);

    // The handle sits at x 67..73 now; taken at its right side it moves by the pointer's travel.
    Press({72, 100});
    // The grab is 2 right of the handle's centre at 70, and that offset is kept: moving to 52 puts
    // the centre at 50, which is 0.5. Without the offset the value would be 0.525.
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
    Feed(InputEvent::MouseMove({52, 100}));
    Frame();
    Release({52, 100});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5);

    slider->SetInteractable(false);
    Press({20, 100});
    Release({20, 100});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5);
}

TEST_F(SliderTest, ValueIsClampedRoundedAndAnnouncedOnlyWhenItChanges) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    values.clear();
    Press({10 + 80 * 0.33f, 100});
    EXPECT_EQ(slider->Value(), 3);
    slider->SetValue(3.2f);  // rounds to the same value
    slider->SetValue(42);
    slider->SetValue(-1);
    slider->SetValueWithoutNotify(7);
    // The press gives 3.3, rounded to 3; 3.2 rounds to 3 again and stays silent; 42 and -1 are
    // clamped to 10 and 0; the 7 is stored without an event.
    EXPECT_EQ(values, (std::vector<float>{3, 10, 0}));
    EXPECT_EQ(slider->Value(), 7);

    slider->SetMaxValue(5);  // the range shrinks below the value
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(values.back(), 5);
    slider->SetMinValue(5);  // a range of one value
    EXPECT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleAnchorsFollowTheValue) {
    struct Case {
        SliderDirection direction;
        Vector2 fillMin, fillMax, handleMin, handleMax;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}},
        {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}, {0.75f, 1}},
        {SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}, {1, 0.25f}},
        {SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}, {1, 0.75f}},
    };
    // The fill runs from the start edge to the value, while the handle's two anchors meet at it.
    // No frame runs between the cases, so SetDirection itself must update the anchors.
    slider->SetValue(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->SetDirection(c.direction);
        EXPECT_EQ(fill->AnchorMin(), c.fillMin);
        EXPECT_EQ(fill->AnchorMax(), c.fillMax);
        EXPECT_EQ(handle->AnchorMin(), c.handleMin);
        EXPECT_EQ(handle->AnchorMax(), c.handleMax);
    }
    // Drawn: the fill covers the first quarter of the slider.
    slider->SetDirection(SliderDirection::LeftToRight);
    Image* fillImage = fill->GetGameObject()->GetComponent<Image>();
    fillImage->SetColor({1, 0, 0, 1});
    // The handle would cover x 27..33 and hide the fill's end at 10 + 80 * 0.25 = 30.
    handle->GetGameObject()->GetComponent<Image>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(FillsExactly(test::kRedPixel, 10, 90, 30, 110));
}

TEST_F(SliderTest, TweensAnimateTheValue) {
    Tweens::To([this] { return slider->Value(); }, [this](float v) { slider->SetValue(v); }, 1.0f, 0.5)
        .SetEase(Ease::Linear)
        .SetTarget(slider);
    // At 60 frames a second, 16 frames are about 0.27 of the 0.5 seconds, so the linear value is
    // near 0.53.
    engine.StepFrames(16);
    EXPECT_GT(slider->Value(), 0.4f);
    EXPECT_LT(slider->Value(), 0.6f);
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_GT(values.size(), 10u);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 1);
}

}  // namespace
}  // namespace tx
