/*
 * Reduces a transform to a 2D affine map by sampling three points, then inverts that map or
 * measures centred rectangles through it. Corners and BoundsOf both rest on Apply.
 */
#include "platform/render/Affine2D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace tx {

Affine2D Affine2D::Of(const Transform& transform) {
    const Vector3 o = transform.TransformPoint({0, 0, 0});
    const Vector3 x = transform.TransformPoint({1, 0, 0});
    const Vector3 y = transform.TransformPoint({0, 1, 0});
    return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

bool Affine2D::Invert(Affine2D& inverse) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // Also catches NaN and infinity. Returning here leaves the caller's `inverse` untouched.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    inverse.axisX = {axisY.y * inv, -axisX.y * inv};
    inverse.axisY = {-axisY.x * inv, axisX.x * inv};
    // Uses the inverted axes, so they must be set first: scale 2 with origin (4, 6) gives axes of
    // 0.5 and origin (-2, -3).
    inverse.origin = {-(inverse.axisX.x * origin.x + inverse.axisY.x * origin.y),
                      -(inverse.axisX.y * origin.x + inverse.axisY.y * origin.y)};
    return true;
}

std::array<Vector2, 4> Affine2D::Corners(Vector2 size) const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return {Apply({-hx, -hy}), Apply({hx, -hy}), Apply({hx, hy}), Apply({-hx, hy})};
}

Bounds Affine2D::BoundsOf(Vector2 size) const {
    const auto corners = Corners(size);
    // Starting from a real corner keeps the box from stretching to (0, 0).
    Bounds b{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

}  // namespace tx
