#pragma once
// Where interface objects are on the screen, for scripted runs (tap the button named …).
#include <optional>

#include "platform/ui/Rect.h"

namespace tx {

class GameObject;

class UiLocator {
public:
    // The screen rectangle (pixels, origin lower-left) around the object's RectTransform, as of
    // the last canvas pass; empty for a missing or destroyed object, an object without a
    // RectTransform, or one that is not below a canvas.
    static std::optional<Rect> ScreenRectOf(const GameObject* object);
};

}  // namespace tx
