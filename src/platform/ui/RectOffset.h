#pragma once
// Padding inside a rectangle, in interface units: left, right, top, bottom.
#include "platform/content/TypeInfo.h"

namespace tx {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;

    static void Reflect(TypeInfo<RectOffset>& t);
};

}  // namespace tx
