#pragma once
// One raw input event, as a back-end or a script feeds it to the InputQueue.
// Screen points are in pixels with the origin at the lower-left corner of the screen and y
// pointing up; back-ends whose window system counts from the top convert before feeding.
#include "platform/core/Vector2.h"
#include "platform/input/PointerButton.h"

namespace tx {

enum class InputEventType { MouseDown, MouseUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel, Wheel, Back };

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    Vector2 position;                            // screen point (mouse and touch events)
    int touchId = 0;                             // finger id (touch events)
    PointerButton button = PointerButton::Left;  // mouse down / up
    Vector2 wheel;                               // wheel notches; y > 0 is away from the player

    static InputEvent MouseDown(Vector2 at, PointerButton b = PointerButton::Left) {
        return {InputEventType::MouseDown, at, 0, b, {}};
    }
    static InputEvent MouseUp(Vector2 at, PointerButton b = PointerButton::Left) {
        return {InputEventType::MouseUp, at, 0, b, {}};
    }
    static InputEvent MouseMove(Vector2 at) { return {InputEventType::MouseMove, at, 0, PointerButton::Left, {}}; }
    static InputEvent TouchBegin(int id, Vector2 at) {
        return {InputEventType::TouchBegin, at, id, PointerButton::Left, {}};
    }
    static InputEvent TouchMove(int id, Vector2 at) {
        return {InputEventType::TouchMove, at, id, PointerButton::Left, {}};
    }
    static InputEvent TouchEnd(int id, Vector2 at) {
        return {InputEventType::TouchEnd, at, id, PointerButton::Left, {}};
    }
    // The system took the touch away (a call, a gesture of the operating system): no click.
    static InputEvent TouchCancel(int id, Vector2 at) {
        return {InputEventType::TouchCancel, at, id, PointerButton::Left, {}};
    }
    // At the current mouse position.
    static InputEvent Wheel(Vector2 notches) { return {InputEventType::Wheel, {}, 0, PointerButton::Left, notches}; }
    // Esc on the desktop, the back key on phones.
    static InputEvent Back() { return {InputEventType::Back, {}, 0, PointerButton::Left, {}}; }
};

}  // namespace tx
