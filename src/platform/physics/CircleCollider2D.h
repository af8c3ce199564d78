#pragma once
// A circle of `radius` around `offset` (object space). The radius grows with the larger of
// the object's two scale factors, so a non-uniformly scaled circle stays a circle.
#include "platform/physics/Collider2D.h"

namespace tx {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    static void Reflect(TypeInfo<CircleCollider2D>& t);

protected:
    void BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tx
