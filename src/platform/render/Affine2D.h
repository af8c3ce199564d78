#pragma once
// The x-y part of a transform's local-to-world matrix: world = origin + axisX·x + axisY·y.
// Taken from the transform itself, so parents, z rotation and scale are all in it.
#include <array>

#include "platform/core/Vector2.h"
#include "platform/render/Bounds.h"

namespace tx {

class Transform;

struct Affine2D {
    Vector2 origin{};
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    static Affine2D Of(const Transform& transform);

    Vector2 Apply(Vector2 local) const {
        return {origin.x + axisX.x * local.x + axisY.x * local.y, origin.y + axisX.y * local.x + axisY.y * local.y};
    }
    // False when the matrix squashes the plane to a line or a point (a scale of 0).
    bool Invert(Affine2D& inverse) const;
    // The world corners of the rectangle of `size` centred on the local origin.
    std::array<Vector2, 4> Corners(Vector2 size) const;
    Bounds BoundsOf(Vector2 size) const;
};

}  // namespace tx
