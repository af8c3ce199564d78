#include "platform/physics/Pose2D.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace tx {

Pose2D Pose2D::Of(const Transform& transform) {
    Pose2D pose;
    const Vector3 p = transform.Position();
    pose.position = {p.x, p.y};
    const Vector3 xAxis = transform.Rotation() * Vector3{1, 0, 0};
    pose.angle = std::atan2(xAxis.y, xAxis.x);
    const Vector3 s = transform.LossyScale();
    pose.scale = {s.x, s.y};
    return pose;
}

Vector2 Pose2D::Apply(Vector2 local) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

}  // namespace tx
