/*
 * Answers centre, size and overlap questions from two corners, assuming min does not exceed max on
 * either axis.
 */
#pragma once
// An axis-aligned rectangle in world units (a collider's bounds).
#include "platform/core/Vector2.h"

namespace tx {

struct Bounds2D {
    Vector2 min{}, max{};

    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Extents() const { return (max - min) * 0.5f; }
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Shared edges count as overlap: x ranges 0 to 1 and 1 to 2 meet at 1.
    constexpr bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool operator==(const Bounds2D&) const = default;
};

}  // namespace tx
