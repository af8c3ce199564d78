#pragma once
// One raw input event, as a back-end or a script feeds it to the InputQueue.
// Screen points are in pixels with the origin at the lower-left corner of the screen and y
// pointing up; back-ends whose window system counts from the top convert before feeding.
//
// Text entry: Text carries committed text as UTF-8, as the window system delivers it (a key
// press, or a word an input method composed); Key carries an editing key. Both go to the
// object that has the keyboard focus (see EventSystem::SetFocus).
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/PointerButton.h"

namespace tx {

enum class InputEventType {
    MouseDown,
    MouseUp,
    MouseMove,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Wheel,
    Back,
    Text,
    Key
};

// The editing keys a text field reads.
enum class InputKey { Backspace, Enter };

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    Vector2 position;                            // screen point (mouse and touch events)
    int touchId = 0;                             // finger id (touch events)
    PointerButton button = PointerButton::Left;  // mouse down / up
    Vector2 wheel;                               // wheel notches; y > 0 is away from the player
    std::string text;                            // committed text, UTF-8 (Text)
    InputKey key = InputKey::Backspace;          // the key (Key)

    static InputEvent MouseDown(Vector2 at, PointerButton b = PointerButton::Left) {
        return Make(InputEventType::MouseDown, at, 0, b);
    }
    static InputEvent MouseUp(Vector2 at, PointerButton b = PointerButton::Left) {
        return Make(InputEventType::MouseUp, at, 0, b);
    }
    static InputEvent MouseMove(Vector2 at) { return Make(InputEventType::MouseMove, at); }
    static InputEvent TouchBegin(int id, Vector2 at) { return Make(InputEventType::TouchBegin, at, id); }
    static InputEvent TouchMove(int id, Vector2 at) { return Make(InputEventType::TouchMove, at, id); }
    static InputEvent TouchEnd(int id, Vector2 at) { return Make(InputEventType::TouchEnd, at, id); }
    // The system took the touch away (a call, a gesture of the operating system): no click.
    static InputEvent TouchCancel(int id, Vector2 at) { return Make(InputEventType::TouchCancel, at, id); }
    // At the current mouse position.
    static InputEvent Wheel(Vector2 notches) {
        InputEvent e = Make(InputEventType::Wheel, {});
        e.wheel = notches;
        return e;
    }
    // Esc on the desktop, the back key on phones.
    static InputEvent Back() { return Make(InputEventType::Back, {}); }
    // Committed text (UTF-8; one or more characters).
    static InputEvent Text(std::string utf8) {
        InputEvent e = Make(InputEventType::Text, {});
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Key(InputKey key) {
        InputEvent e = Make(InputEventType::Key, {});
        e.key = key;
        return e;
    }

private:
    static InputEvent Make(InputEventType type, Vector2 at, int touchId = 0, PointerButton b = PointerButton::Left) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.touchId = touchId;
        e.button = b;
        return e;
    }
};

}  // namespace tx
