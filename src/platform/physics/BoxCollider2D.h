#pragma once
// A rectangle of `size` centred on `offset` (object space), turned and scaled with the object.
#include "platform/physics/Collider2D.h"

namespace tx {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    static void Reflect(TypeInfo<BoxCollider2D>& t);

protected:
    void BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace tx
