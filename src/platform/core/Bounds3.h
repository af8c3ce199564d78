#pragma once
// An axis-aligned box: its lowest and highest corner.
#include "platform/core/Vector3.h"

namespace tx {

struct Bounds3 {
    Vector3 min{};
    Vector3 max{};

    Vector3 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f}; }
    Vector3 Size() const { return {max.x - min.x, max.y - min.y, max.z - min.z}; }
    bool operator==(const Bounds3&) const = default;
};

}  // namespace tx
