/*
 * Checks how a level picture is moved and zoomed behind a fixed viewport. SetTarget works out the
 * scale limits and the resting position; after that pinches, the wheel, drags and focus tweens
 * change the picture, and clamping keeps it over the viewport. Pinches and the wheel come through
 * InputQueue, while drag events are handed straight to the controller. The level state in
 * LevelManager decides whether a drag counts and whether the picture is clamped in a frame. The
 * expected numbers come from half the scaled picture size minus half the viewport size.
 */
#include "level/view/LevelDraggingAndScalingController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/view/LevelViewFixture.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerEventData.h"

namespace tx {
namespace {

class DragScaleTest : public test::LevelViewFixture {
protected:
    // A 6 × 8 viewport at the origin and a picture of `pictureSize` at scale `scale`.
    void Build(Vector2 pictureSize, float scale = 1) {
        GameObject* rootGo = GameObject::Create("LevelRoot");
        control = rootGo->AddComponent<LevelDraggingAndScalingController>();
        viewport = Viewport({6, 8}, rootGo->GetTransform())->GetTransform();
        picture = Picture("Main", pictureSize, rootGo->GetTransform())->GetTransform();
        picture->SetLocalScale({scale, scale, scale});
        control->SetTarget(picture, viewport);
    }
    // A pointer pressed at screen point `screen` (world = screen / 100 with the fixture's camera).
    static PointerEventData Press(Vector2 screen) {
        PointerEventData data;
        data.position = screen;
        data.pointerCurrentRaycast.screenPosition = screen;
        // Both the screen and the world point are filled in, since a real raycast result carries
        // both.
        data.pointerCurrentRaycast.worldPosition = {screen.x / 100, screen.y / 100, 0};
        return data;
    }

    LevelDraggingAndScalingController* control = nullptr;
    Transform* viewport = nullptr;
    Transform* picture = nullptr;
};

TEST_F(DragScaleTest, ClampingKeepsThePictureOverTheViewport) {
    struct Case {
        const char* what;
        Vector2 pictureSize;
        Vector3 pos;
        float scale;
        Vector3 expected;
    };
    // For the 10 × 10 picture at scale 1, x may reach 5 − 3 = 2 and y 5 − 4 = 1 either way. At
    // scale 3 the limits are 15 − 3 = 12 and 15 − 4 = 11. A picture 4 wide cannot cover 6, so its
    // left edge goes to −3 and its centre to −3 + 2 = −1. The z value passes through untouched.
    const Case cases[] = {
        {"inside: unchanged", {10, 10}, {1, -0.5f, 7}, 1, {1, -0.5f, 7}},
        {"too far right", {10, 10}, {10, 0, 0}, 1, {2, 0, 0}},
        {"too far left", {10, 10}, {-10, 0, 0}, 1, {-2, 0, 0}},
        {"too high", {10, 10}, {0, 10, 0}, 1, {0, 1, 0}},
        {"too low", {10, 10}, {0, -10, 0}, 1, {0, -1, 0}},
        {"zoomed in, far corner", {10, 10}, {-40, 40, 0}, 3, {-12, 11, 0}},
        // Narrower and lower than the viewport: the left and bottom edges win.
        {"narrower than the viewport", {4, 10}, {0, 0, 0}, 1, {-1, 0, 0}},
        {"lower than the viewport", {10, 6}, {0, 0, 0}, 1, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Build(c.pictureSize);
        // The scale is an argument, and the picture itself stays at scale 1. A tween can therefore
        // ask where it may end before it has zoomed.
        const Vector3 got = control->clampPosition(c.pos, {c.scale, c.scale, c.scale});
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.what;
    }
}

TEST_F(DragScaleTest, SetTargetTakesTheLimitsAndAClampedOrigin) {
    GameObject* rootGo = GameObject::Create("LevelRoot");
    control = rootGo->AddComponent<LevelDraggingAndScalingController>();
    viewport = Viewport({6, 8}, rootGo->GetTransform())->GetTransform();
    viewport->SetLocalScale({2, 2, 1});  // a 12 × 16 visible area
    picture = Picture("Main", {20, 20}, rootGo->GetTransform())->GetTransform();
    picture->SetLocalPosition({9, 0, 0});  // off to the right
    control->SetTarget(picture, viewport);
    EXPECT_FLOAT_EQ(control->startScale, 1);
    // The larger of the two ratios is needed to cover both directions: at 12 / 20 = 0.6 the
    // picture would be only 12 high in a viewport of 16.
    EXPECT_FLOAT_EQ(control->minScale, 0.8f);  // 16 / 20 beats 12 / 20
    EXPECT_FLOAT_EQ(control->rootSize.x, 12);
    EXPECT_FLOAT_EQ(control->rootClampSize.x, 6);
    EXPECT_FLOAT_EQ(control->rootClampSize.w, -8);
    // Half the picture minus half the viewport is 10 − 6 = 4, so the 9 set above is pulled back.
    // The origin is stored after that step, so a reset never returns to a place outside the
    // limits.
    EXPECT_FLOAT_EQ(picture->Position().x, 4);  // left edge on the viewport's left edge
    EXPECT_FLOAT_EQ(control->_originPos.x, 4);

    // An item level starts from a fixed local position, whatever position the picture had before.
    control->SetTarget(picture, viewport, /*itemLevel=*/true);
    EXPECT_FLOAT_EQ(picture->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(picture->LocalPosition().y, -0.32f);
}

TEST_F(DragScaleTest, PinchStopsAtTheScaleLimits) {
    struct Case {
        const char* what;
        float endDistance;  // fingers start 200 px apart
        float expected;
    };
    // 4000 / 200 would be 20 times and is held at 3. 10 / 200 would be 0.05 and is held at 8 / 10
    // = 0.8, where the height just covers the viewport. 300 / 200 = 1.5 lies between the limits.
    const Case cases[] = {
        {"spread far: three times the start scale", 4000, 3},
        {"pinched hard: the smallest scale that covers the viewport", 10, 0.8f},
        {"a little: in proportion", 300, 1.5f},
    };
    for (const Case& c : cases) {
        Build({10, 10});
        PointerEventData press = Press({540, 960});
        control->OnInitializePotentialDrag(press);
        InputQueue::Feed(InputEvent::TouchBegin(0, {440, 960}));
        InputQueue::Feed(InputEvent::TouchBegin(1, {640, 960}));
        // This frame lets the controller see both fingers at their starting distance before they
        // move. The ratio is measured against it.
        Frames(1);
        InputQueue::Feed(InputEvent::TouchMove(0, {540 - c.endDistance / 2, 960}));
        InputQueue::Feed(InputEvent::TouchMove(1, {540 + c.endDistance / 2, 960}));
        Frames(2);
        EXPECT_NEAR(picture->LocalScale().x, c.expected, 1e-4) << c.what;
        // Every pinch frame is clamped as well.
        const Vector3 p = picture->Position();
        // Half the width of the 10-unit picture at its current scale. Its edges must reach at
        // least −3 and 3, the sides of the viewport.
        const float half = picture->LocalScale().x * 5;
        EXPECT_LE(p.x - half, -3 + 1e-4) << c.what;
        EXPECT_GE(p.x + half, 3 - 1e-4) << c.what;
        InputQueue::Feed(InputEvent::TouchEnd(0, {0, 0}));
        InputQueue::Feed(InputEvent::TouchEnd(1, {0, 0}));
        Frames(1);
        EXPECT_FALSE(control->startScaling) << c.what;
        // Removed so that the next case has just one controller reading the touches.
        Object::Destroy(control->GetGameObject());
        Frames(1);
    }
}

TEST_F(DragScaleTest, ASecondPinchStartsFromTheScaleTheFirstLeft) {
    Build({10, 10});
    for (int pinch = 0; pinch < 2; ++pinch) {
        PointerEventData press = Press({540, 960});
        control->OnInitializePotentialDrag(press);
        InputQueue::Feed(InputEvent::TouchBegin(0, {490, 960}));
        InputQueue::Feed(InputEvent::TouchBegin(1, {590, 960}));
        Frames(1);
        InputQueue::Feed(InputEvent::TouchMove(1, {640, 960}));  // 100 → 150 px: × 1.5
        Frames(2);
        InputQueue::Feed(InputEvent::TouchEnd(0, {490, 960}));
        InputQueue::Feed(InputEvent::TouchEnd(1, {640, 960}));
        Frames(2);
    }
    // 1.5 × 1.5 = 2.25, still below the limit of 3. A second pinch that began again from the start
    // scale would end at 1.5.
    EXPECT_NEAR(picture->LocalScale().x, 2.25f, 1e-4);
}

TEST_F(DragScaleTest, DragMovesThePictureOnlyWhenStartedWhileAnAnswerIsAwaited) {
    for (LevelState atStart : {LevelState::QuestionPending, LevelState::Animating}) {
        // At 20 × 20 the picture can move 7 units sideways and 6 up or down, so clamping does not
        // touch the small drag below.
        Build({20, 20});
        LevelManager::SetCurrentLevelState(atStart);
        PointerEventData data = Press({540, 960});
        control->OnInitializePotentialDrag(data);
        control->OnBeginDrag(data);
        // Both rounds now have the same state, so a difference in the result can only come from
        // the state when the drag began.
        LevelManager::SetCurrentLevelState(LevelState::QuestionPending);  // changes during the drag
        data.pointerCurrentRaycast.screenPosition = {640, 1010};          // one unit right, half a unit up
        control->OnDrag(data);
        Frames(1);
        const bool moved = atStart == LevelState::QuestionPending;
        EXPECT_NEAR(picture->Position().x, moved ? 1.0f : 0.0f, 1e-4) << ToString(atStart);
        EXPECT_NEAR(picture->Position().y, moved ? 0.5f : 0.0f, 1e-4) << ToString(atStart);
        control->OnEndDrag(data);
        Object::Destroy(control->GetGameObject());
        Frames(1);
    }
}

TEST_F(DragScaleTest, NothingMovesOutsideQuestionPending) {
    Build({20, 20});
    picture->SetPosition({50, 50, 0});  // far out, as a tween might leave it
    LevelManager::SetCurrentLevelState(LevelState::StepCorrect);
    Frames(2);
    // Not even the clamp runs in this state, so a tween that passes outside the limits is left
    // alone.
    EXPECT_FLOAT_EQ(picture->Position().x, 50);
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    Frames(1);
    // Half of 20 minus half of 6 is 10 − 3 = 7.
    EXPECT_FLOAT_EQ(picture->Position().x, 7);  // clamped back: left edge on the viewport's left edge
}

TEST_F(DragScaleTest, FocusOnACornerStopsAtTheViewportEdge) {
    Build({10, 10});
    GameObject* corner = Picture("Corner", {1, 1}, picture);
    corner->GetTransform()->SetLocalPosition({4.5f, 4.5f, 0});
    int done = 0;
    control->DoFocus(corner->GetTransform(), [&] { ++done; });
    // The focus has to finish in this state too, although drags and the frame clamp are off.
    LevelManager::SetCurrentLevelState(LevelState::Animating);  // as while a hint plays
    Frames(20);
    EXPECT_EQ(done, 0);
    Frames(20);
    EXPECT_EQ(done, 1);
    // The object is 1 wide in a viewport of 6, so 0.618 × 6 / 1 = 3.7 is cut to 3.
    EXPECT_NEAR(picture->LocalScale().x, 3, 1e-4);  // 0.618 of the viewport would need 3.7
    // Centring the corner would need 4.5 × 3 = 13.5, but the limits are 15 − 3 = 12 and 15 − 4 =
    // 11.
    EXPECT_NEAR(picture->Position().x, -12, 1e-3);  // right edge on the viewport's right edge
    EXPECT_NEAR(picture->Position().y, -11, 1e-3);
    EXPECT_NEAR(control->lastScalingSize, 3, 1e-4);

    control->ResetPos([&] { ++done; });
    Frames(40);
    // The count is shared with DoFocus, so 2 means that both callbacks ran exactly once.
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(picture->Position().x, 0, 1e-4);
    EXPECT_NEAR(picture->LocalScale().x, 1, 1e-4);
}

TEST_F(DragScaleTest, FocusOnACentralObjectCentresIt) {
    Build({10, 10});
    GameObject* item = Picture("Item", {2, 1}, picture);
    item->GetTransform()->SetLocalPosition({0.5f, -0.5f, 0});
    control->DoFocus(item->GetTransform());
    Frames(40);
    // The width decides, as 2 / 6 is a larger share of the viewport than 1 / 8. The scale is about
    // 1.85, and the picture has to shift by only about 0.93 each way, well inside the limits, so
    // the item reaches the middle.
    const float scale = 0.618f / (2.0f / 6.0f);
    EXPECT_NEAR(picture->LocalScale().x, scale, 1e-4);
    EXPECT_NEAR(item->GetTransform()->Position().x, 0, 1e-3);
    EXPECT_NEAR(item->GetTransform()->Position().y, 0, 1e-3);
}

TEST_F(DragScaleTest, ResetScaleZoomsOutKeepingTheViewRoughlyInPlace) {
    Build({10, 10});
    picture->SetLocalScale({2, 2, 2});
    picture->SetPosition({4, -2, 0});
    control->ResetScale();
    Frames(40);
    EXPECT_NEAR(picture->LocalScale().x, 1, 1e-4);
    // At scale 1 the limits are 2 and 1, so the halved position (2, −1) just fits.
    EXPECT_NEAR(picture->Position().x, 2, 1e-4);  // 4 × 1/2, then within the clamp
    EXPECT_NEAR(picture->Position().y, -1, 1e-4);

    picture->SetPosition({3, 3, 0});
    // No frame is run before the checks: unlike the tweened resets, this one is done when the call
    // returns.
    control->ResetPosImmediate();
    EXPECT_FLOAT_EQ(picture->Position().x, 0);
    EXPECT_FLOAT_EQ(picture->Position().y, 0);
}

TEST_F(DragScaleTest, TheMouseWheelZoomsTowardsTheCursorWithinTheLimits) {
    Build({10, 10});
    // The cursor is placed first, because wheel events carry only the scroll amount.
    InputQueue::Feed(InputEvent::MouseMove({540, 960}));
    Frames(1);
    for (int notch = 0; notch < 20; ++notch) {
        InputQueue::Feed(InputEvent::Wheel({0, 1}));
        Frames(1);
    }
    // Twenty notches are more than enough to reach the upper limit, and the forty back reach the
    // lower one, 8 / 10.
    EXPECT_NEAR(picture->LocalScale().x, 3, 1e-4);
    for (int notch = 0; notch < 40; ++notch) {
        InputQueue::Feed(InputEvent::Wheel({0, -1}));
        Frames(1);
    }
    EXPECT_NEAR(picture->LocalScale().x, 0.8f, 1e-4);
}

TEST_F(DragScaleTest, ScaleAroundKeepsThePivotInPlace) {
    GameObject* go = GameObject::Create("Thing");
    Transform* tr = go->GetTransform();
    tr->SetLocalPosition({3, 1, 0});
    LevelDraggingAndScalingController::ScaleAround(tr, {1, 1, 0}, {2, 2, 2});
    // The offset from the pivot doubles with the scale: 1 + (3 − 1) × 2 = 5. In y the object is
    // level with the pivot, so it does not move.
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(tr->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(tr->LocalScale().x, 2);
}

}  // namespace
}  // namespace tx
