#pragma once
#include "platform/core/Vector2.h"

namespace tx {

enum class TouchPhase { Began, Moved, Stationary };

// A finger on the screen (touches that ended are no longer listed).
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen point
    Vector2 deltaPosition;  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace tx
