#pragma once
// One convex piece of a collider's shape, in the collider body's frame: the object's world
// position and z rotation are the frame's origin and angle; the object's scale is already
// applied to the piece. A circle has a centre and a radius; a polygon has 3 to 8 vertices
// in counter-clockwise order.
#include <vector>

#include "platform/core/Vector2.h"

namespace tx {

struct ColliderShape2D {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center{};
    float radius = 0;
    std::vector<Vector2> vertices;

    static constexpr int MaxVertices = 8;
};

}  // namespace tx
