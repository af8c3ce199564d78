#pragma once
// Takes text entry while its object has the keyboard focus (EventSystem::SetFocus): committed
// text (UTF-8, a typed character or what an input method composed) and the editing keys. The
// focus moves away when another object is pressed, when SetFocus names another object or
// none, or when the focused object can no longer take events (switched off, destroyed).
#include <string_view>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace tx {

class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyInput(InputKey key) = 0;
    // The focus came (true) or went (false).
    virtual void OnFocusChanged(bool /*focused*/) {}
    // Where the entered text shows on the screen (pixels, origin lower left), so the window
    // system can place an input method's candidate list next to it; false when unknown.
    virtual bool TextInputArea(Vector2& /*min*/, Vector2& /*max*/) const { return false; }
};

}  // namespace tx
