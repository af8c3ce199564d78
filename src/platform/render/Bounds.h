#pragma once
// An axis-aligned rectangle in world units (x and y).
#include "platform/core/Vector2.h"

namespace tx {

struct Bounds {
    Vector2 min{};
    Vector2 max{};

    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace tx
