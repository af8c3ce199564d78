/*
 * Maps rectangles to the screen and screen points back. The centred map of RectToScreen is the
 * base for clips and hit tests, while ScreenBounds works from the world corners; nothing is
 * cached, so results follow the transforms as they stand.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tx {

Affine2D UiGeometry::RectToScreen(const RectTransform& rect) {
    const Transform* t = rect.GetTransform();
    if (!t) return {};
    Affine2D a = Affine2D::Of(*t);
    // The centre is mapped through the unshifted origin and then becomes the new one; the axes
    // stay.
    a.origin = a.Apply(rect.GetRect().Center());
    return a;
}

QuadClip UiGeometry::ClipOf(const RectTransform& rect) { return QuadClip::Of(RectToScreen(rect), rect.Size()); }

std::optional<Vector2> UiGeometry::ScreenToCentred(const RectTransform& rect, Vector2 screenPoint) {
    Affine2D inverse;
    if (!RectToScreen(rect).Invert(inverse)) return std::nullopt;
    return inverse.Apply(screenPoint);
}

bool UiGeometry::ClipContains(const QuadClip& clip, Vector2 screenPoint) {
    const Vector2 p = clip.screenToLocal.Apply(screenPoint);
    // Half-open: with a half width of 50, -50 is inside and 50 is not, so abutting clips do not
    // share an edge.
    return p.x >= -clip.half.x && p.x < clip.half.x && p.y >= -clip.half.y && p.y < clip.half.y;
}

bool UiGeometry::Contains(const RectTransform& rect, Vector2 screenPoint) {
    const auto p = ScreenToCentred(rect, screenPoint);
    if (!p) return false;
    const Vector2 half = rect.Size() * 0.5f;
    return p->x >= -half.x && p->x <= half.x && p->y >= -half.y && p->y <= half.y;
}

Rect UiGeometry::ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine2D UiGeometry::Compose(const Affine2D& a, const Affine2D& b) {
    Affine2D out;
    out.origin = a.Apply(b.origin);
    // Axes are directions, so a's origin is left out: scaling by 2 turns b's axis (0, 1) into (0,
    // 2).
    out.axisX = a.axisX * b.axisX.x + a.axisY * b.axisX.y;
    out.axisY = a.axisX * b.axisY.x + a.axisY * b.axisY.y;
    return out;
}

}  // namespace tx
