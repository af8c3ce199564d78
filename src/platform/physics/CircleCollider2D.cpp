/*
 * Supplies the circle as one piece in scaled object space, and its unscaled radius as the shape
 * key.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeInfo.h"

namespace tx {

void CircleCollider2D::Reflect(TypeInfo<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius_); }

void CircleCollider2D::BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const {
    ColliderShape2D piece;
    piece.kind = ColliderShape2D::Kind::Circle;
    piece.center = Vector2::Scale(Offset(), scale);
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    piece.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    out.push_back(std::move(piece));
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const { key.push_back(radius_); }

}  // namespace tx
