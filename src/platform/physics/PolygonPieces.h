#pragma once
// Cuts a simple polygon into convex pieces the physics engine accepts (at most
// ColliderShape2D::MaxVertices vertices, counter-clockwise).
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics/ColliderShape2D.h"

namespace tx {

class PolygonPieces {
public:
    // Returns false when the outline could not be cut cleanly (self-crossing); the pieces
    // found so far are still appended.
    static bool Cut(std::vector<Vector2> outline, std::vector<ColliderShape2D>& out);
    static float SignedArea(const std::vector<Vector2>& points);
};

}  // namespace tx
