/*
 * Checks the polled input state: touches, mouse buttons, wheel zoom and the back key. Events are
 * queued with Feed and take effect in the next engine.Step, so a test feeds, steps and then reads
 * Input. Values that describe a change, such as a button going down or a zoom factor, last for one
 * step and are gone after a step without events. Each test builds its own Engine first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputQueue.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

void Feed(const InputEvent& e) { InputQueue::Feed(e); }

TEST(InputState, TouchesInTheOrderTheyWentDown) {
    Engine engine;
    Feed(InputEvent::TouchBegin(7, {100, 200}));
    Feed(InputEvent::TouchBegin(2, {300, 400}));
    engine.Step(1.0 / 60);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300, 400));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));  // follows the first finger

    Feed(InputEvent::TouchMove(7, {110, 200}));
    Feed(InputEvent::TouchMove(7, {130, 210}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moves within one frame add up: from (100, 200) over (110, 200) to (130, 210) makes (30, 10),
    // not just the last part.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 210));

    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Feed(InputEvent::TouchEnd(7, {130, 210}));
    Feed(InputEvent::TouchMove(99, {1, 1}));  // a finger never seen: ignored
    engine.Step(1.0 / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The list closes up when a finger lifts, so index 0 now means finger 2. Code that follows a
    // finger has to go by fingerId, not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a blank touch
}

TEST(InputState, FingersCountAsThePrimaryButton) {
    Engine engine;
    Feed(InputEvent::TouchBegin(0, {10, 10}));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Feed(InputEvent::TouchBegin(1, {20, 20}));
    // The second finger lands before the first lifts, so the button stays held throughout and
    // reports neither a new press nor a release.
    Feed(InputEvent::TouchEnd(0, {10, 10}));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // one finger is still down
    Feed(InputEvent::TouchEnd(1, {20, 20}));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // only for the frame it happened in
}

TEST(InputState, MouseButtonsAndPosition) {
    Engine engine;
    Feed(InputEvent::MouseMove({5, 6}));
    Feed(InputEvent::MouseDown({7, 8}, PointerButton::Right));
    engine.Step(1.0 / 60);
    // A press carries its own position, which replaces the one from the move before it.
    EXPECT_EQ(Input::MousePosition(), Vector2(7, 8));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Indexes without a pressed button, even a negative one, read as false and need no check by
    // the caller.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    Feed(InputEvent::MouseUp({9, 9}, PointerButton::Right));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(InputState, WheelZoomsLikeAPinchAtTheCursor) {
    Engine engine;
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::PinchZoomFactor(), 1);
    Feed(InputEvent::MouseMove({320, 480}));
    Feed(InputEvent::Wheel({0, 1}));
    Feed(InputEvent::Wheel({0, 1}));
    engine.Step(1.0 / 60);
    // Each notch multiplies the zoom by 1.1, so two in one frame give 1.1 * 1.1 = 1.21, while the
    // wheel deltas are added.
    EXPECT_NEAR(Input::PinchZoomFactor(), 1.21f, 1e-5);
    EXPECT_EQ(Input::PinchZoomCenter(), Vector2(320, 480));
    EXPECT_EQ(Input::WheelDelta(), Vector2(0, 2));

    Input::Get().SetWheelZoomStep(2);
    Feed(InputEvent::Wheel({0, -1}));
    engine.Step(1.0 / 60);
    // With a step of 2, one notch backwards divides: 2 to the power of -1 is 0.5.
    EXPECT_FLOAT_EQ(Input::PinchZoomFactor(), 0.5f);
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::PinchZoomFactor(), 1);

    test::LogCapture logs;
    Input::Get().SetWheelZoomStep(-3);
    // A negative step is refused with a warning and the earlier value of 2 stays in force.
    EXPECT_FLOAT_EQ(Input::Get().WheelZoomStep(), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "wheel zoom step"));
}

TEST(InputState, BackKeyForOneFrameEvenWhileInputIsLocked) {
    Engine engine;
    // The lock stops delivery to handlers, but the back key is read from the input state and still
    // gets through.
    EventSystem::Get().SetEnabled(false);
    Feed(InputEvent::Back());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::BackPressed());
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::BackPressed());
}

TEST(InputQueue, PollersFeedTheFrameTheyRunIn) {
    Engine engine;
    int polls = 0;
    auto id = InputQueue::Get().AddPoller([&] {
        ++polls;
        // Feeding on the first poll alone keeps the touch count at 1 however often the poller
        // might run.
        if (polls == 1) InputQueue::Feed(InputEvent::TouchBegin(0, {1, 1}));
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(Input::TouchCount(), 1);  // polled and applied in the same input phase

    InputQueue::Get().RemovePoller(id);
    engine.Step(1.0 / 60);
    EXPECT_EQ(polls, 1);
}

TEST(InputQueue, EventsFedDuringAFrameWaitForTheNext) {
    Engine engine;
    engine.Step(1.0 / 60);
    // The callback runs inside the second step, after that frame's input has been applied. Its
    // touch stays in the queue, counted as pending, until the third step.
    engine.NextFrame([] { InputQueue::Feed(InputEvent::TouchBegin(0, {1, 1})); });
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(InputQueue::Get().PendingCount(), 1u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
}  // namespace tx
