#pragma once
// A simple polygon (convex or not, any number of points, either winding) given by its points
// in object space, moved by `offset`. Non-convex polygons are cut into triangles for the
// physics engine; a self-crossing outline is cut as well as possible and logged (once).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace tx {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
    // The points in world space (offset, scale, rotation and position applied), in order.
    std::vector<Vector2> WorldPoints() const;

    static void Reflect(TypeInfo<PolygonCollider2D>& t);

protected:
    void BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

private:
    std::vector<Vector2> points_;
    mutable bool crossingReported_ = false;  // once per collider, not on every rebuild
};

}  // namespace tx
