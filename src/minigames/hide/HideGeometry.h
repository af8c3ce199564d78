#pragma once
// Outlines of the hide game in world space, and whether one lies wholly inside another.
//
// "Inside" tests edges, not only corners: a hiding place may be any simple polygon (concave
// ones too, an L-shaped hedge or a desk with legs), and a character whose corners all lie in it
// but whose outline cuts across a notch is not inside. Points on the boundary count as inside,
// so a character may touch the edge of its hiding place.
#include <optional>
#include <vector>

#include "platform/core/Vector2.h"

namespace tx {

class Collider2D;

class HideGeometry {
public:
    using Outline = std::vector<Vector2>;

    // The point lies in the polygon or on its boundary.
    static bool Contains(const Outline& polygon, Vector2 point);
    // Every point of `inner`'s outline (so its whole area) lies in `outer` or on its boundary.
    // False when either has fewer than three points.
    static bool Inside(const Outline& inner, const Outline& outer);
    // The world outline of a polygon or box collider; none for other shapes or a null collider.
    static std::optional<Outline> WorldOutline(const Collider2D* collider);
};

}  // namespace tx
