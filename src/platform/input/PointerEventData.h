#pragma once
// The state of one pointer (a mouse button or a finger), handed to every handler. The event
// system keeps one per pointer while it is pressed; handlers that keep it past the call take
// shared_from_this().
#include <memory>

#include "platform/core/Vector2.h"
#include "platform/input/PointerButton.h"
#include "platform/input/RaycastResult.h"

namespace tx {

struct PointerEventData : std::enable_shared_from_this<PointerEventData> {
    // Mouse buttons: kMouseLeft, kMouseRight, kMouseMiddle; fingers: their touch id (0 and up).
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = kMouseLeft;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen point now
    Vector2 pressPosition;  // screen point where it went down
    Vector2 delta;          // movement of the last move
    Vector2 scrollDelta;    // wheel notches of a scroll event
    int clickCount = 0;     // 1 for a single press, 2 for a quick second press on the same object...
    double clickTime = 0;   // real time of the last press

    Ref<GameObject> pointerPress;         // got the down (or, without a down handler, the click handler's object)
    Ref<GameObject> rawPointerPress;      // the object hit at the press
    Ref<GameObject> pointerClick;         // the click handler's object found at the press
    Ref<GameObject> pointerDrag;          // the drag handler's object found at the press
    Ref<GameObject> lastPress;            // pointerPress of the previous press (for click counts)
    RaycastResult pointerCurrentRaycast;  // nearest hit at the last event (screenPosition always set)
    RaycastResult pointerPressRaycast;    // nearest hit at the press

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag

    bool IsTouch() const { return pointerId >= 0; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace tx
