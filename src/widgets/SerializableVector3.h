/*
 * Converts implicitly from and to Vector3, and to Vector2, so a stored record can be passed where
 * a vector is expected.
 */
#pragma once
// A storable three-float record.
#include <string>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tx {

struct SerializableVector3 {
    float x = 0, y = 0, z = 0;

    constexpr SerializableVector3() = default;
    constexpr SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr SerializableVector3(float x_, float y_) : x(x_), y(y_), z(0) {}
    constexpr SerializableVector3(Vector3 v) : x(v.x), y(v.y), z(v.z) {}

    constexpr operator Vector3() const { return {x, y, z}; }
    // Drops z: (1, 2, 3) becomes (1, 2).
    constexpr operator Vector2() const { return {x, y}; }
    // Compares exactly; a NaN component makes a record unequal to itself.
    constexpr bool operator==(const SerializableVector3&) const = default;

    // "[x, y, z]"
    std::string ToString() const;
};

}  // namespace tx
