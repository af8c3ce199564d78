#include "platform/physics/Pose2D.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace tx {

Pose2D Pose2D::Of(const Transform& transform) {
    // The images of the object's x and y axes in the world's xy plane give the angle and the
    // scale; a mirrored image (a turn about x or y, or a negative scale) gives a negative y
    // scale, so a flipped object's shape is flipped too.
    Pose2D pose;
    const Vector3 p = transform.Position();
    pose.position = {p.x, p.y};
    const Vector3 ax = transform.TransformPoint({1, 0, 0}) - p;
    const Vector3 ay = transform.TransformPoint({0, 1, 0}) - p;
    const float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    const float sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (sx > 0) {
        pose.angle = std::atan2(ax.y, ax.x);
    } else if (sy > 0) {
        pose.angle = std::atan2(ay.y, ay.x) - 1.57079632679f;
    }
    pose.scale = {sx, det < 0 ? -sy : sy};
    return pose;
}

Vector2 Pose2D::Apply(Vector2 local) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

}  // namespace tx
