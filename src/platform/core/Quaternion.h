/*
 * Represents a rotation as four floats, composes rotations, turns vectors, and converts to and
 * from Euler angles. Euler builds its result from three AngleAxis rotations, and EulerAngles
 * undoes that same order, so the two must change together. The vector product and Inverse rely on
 * unit length, which the four-value constructor does not enforce.
 */
#pragma once
#include <cmath>

#include "platform/core/Vector3.h"

namespace tx {

// Unit rotation. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }

    // In a * b, b is applied first, then a.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q×v) + 2q×(q×v)
        const Vector3 q{x, y, z};
        const Vector3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    // Exact comparison: q and -q turn vectors alike but compare unequal.
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Dividing by the length lets the axis have any non-zero length; a zero axis gives the
    // identity. 90 degrees about (0, 2, 0) gives s = 0.7071 / 2, so y and w are both about 0.7071.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float half = degrees * 3.14159265358979f / 360.0f;
        const float len = axis.Magnitude();
        if (len == 0) return {};
        const float s = std::sin(half) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
    }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

    // Degrees in 0..360 per axis.
    Vector3 EulerAngles() const {
        constexpr float toDeg = 180.0f / 3.14159265358979f;
        const float sinX = 2.0f * (w * x - y * z);
        // Rounding can push sinX slightly past 1, where asin would return NaN.
        float ax = std::fabs(sinX) >= 1 ? std::copysign(90.0f, sinX) : std::asin(sinX) * toDeg;
        float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * toDeg;
        float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * toDeg;
        // asin and atan2 also return negative angles: -90 becomes 270.
        auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
        return {wrap(ax), wrap(ay), wrap(az)};
    }

private:
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

}  // namespace tx
