/*
 * Answers which sorting layers a mask covers and which world rectangle encloses it, from fields
 * that code sets through the setters and content fills through Reflect.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/render/Affine2D.h"
#include "platform/scene/GameObject.h"

namespace tx {

SpriteMask::SpriteMask() { SetReceivesUpdates(false); }

void SpriteMask::SetSortingLayerRange(int back, int front) {
    customRange_ = true;
    backSortingLayer_ = static_cast<SortingLayerId>(std::min(back, front));
    frontSortingLayer_ = static_cast<SortingLayerId>(std::max(back, front));
}

bool SpriteMask::AppliesTo(int sortingLayer) const {
    if (!customRange_) return true;
    // Content may give the ends either way round.
    const int back = BackSortingLayer(), front = FrontSortingLayer();
    // With ends 3 and 1 this accepts layers 1, 2 and 3. SetSortingLayerRange stores sorted ends,
    // but Reflect binds the raw fields, so the order is settled again here.
    return sortingLayer >= std::min(back, front) && sortingLayer <= std::max(back, front);
}

Bounds SpriteMask::WorldBounds() const {
    const Transform* transform = GetTransform();
    return transform ? Affine2D::Of(*transform).BoundsOf(size_) : Bounds{};
}

void SpriteMask::Reflect(TypeInfo<SpriteMask>& t) {
    t.Field("size", &SpriteMask::size_);
    t.Field("customRange", &SpriteMask::customRange_);
    t.Field("backSortingLayer", &SpriteMask::backSortingLayer_);
    t.Field("frontSortingLayer", &SpriteMask::frontSortingLayer_);
}

}  // namespace tx
