#pragma once
// A scene object's placement as 2D physics sees it: world position (x, y), rotation about z
// and scale (x, y) as seen in the world's xy plane; a mirrored object has a negative y scale.
#include "platform/core/Vector2.h"

namespace tx {

class Transform;

struct Pose2D {
    Vector2 position{};
    float angle = 0;  // radians
    Vector2 scale{1, 1};

    static Pose2D Of(const Transform& transform);
    // A point of the body's frame (scale already applied) in world space.
    Vector2 Apply(Vector2 local) const;
};

}  // namespace tx
