/*
 * Supplies the rectangle as one four-corner polygon in scaled object space, and its size as the
 * shape key.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/content/TypeInfo.h"

namespace tx {

void BoxCollider2D::Reflect(TypeInfo<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size_); }

void BoxCollider2D::BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const {
    const Vector2 c = Vector2::Scale(Offset(), scale);
    // fabs keeps the corner order under mirroring: width 2 at scale -3 gives a half width of 3,
    // not -3.
    const float hx = std::fabs(size_.x * scale.x) * 0.5f, hy = std::fabs(size_.y * scale.y) * 0.5f;
    ColliderShape2D piece;
    piece.kind = ColliderShape2D::Kind::Polygon;
    piece.vertices = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
    out.push_back(std::move(piece));
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(size_.x);
    key.push_back(size_.y);
}

}  // namespace tx
