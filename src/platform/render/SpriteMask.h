#pragma once
// A clip region for sprite renderers whose mask interaction is VisibleInsideMask: the
// rectangle of `size` world units centred on its object, moved, turned and scaled by the
// object's transform. Such renderers show only inside the union of the masks that are on
// and apply to their sorting layer.
//
// A mask applies to every sorting layer, or with a custom range to the layers from
// backSortingLayer to frontSortingLayer (both included; content names them, see
// SortingLayers.h). The mask itself is not drawn.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/render/Bounds.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"

namespace tx {

class SpriteMask : public Component {
public:
    SpriteMask();

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    bool IsCustomRangeActive() const { return customRange_; }
    int BackSortingLayer() const { return static_cast<int>(backSortingLayer_); }
    int FrontSortingLayer() const { return static_cast<int>(frontSortingLayer_); }
    // Applies only to the sorting layers back..front (both included).
    void SetSortingLayerRange(int back, int front);
    // Applies to every sorting layer again.
    void ClearSortingLayerRange() { customRange_ = false; }
    bool AppliesTo(int sortingLayer) const;

    // The world rectangle around the mask.
    Bounds WorldBounds() const;

    static void Reflect(TypeInfo<SpriteMask>& t);

private:
    Vector2 size_{1, 1};
    bool customRange_ = false;
    SortingLayerId backSortingLayer_{};
    SortingLayerId frontSortingLayer_{};
};

}  // namespace tx
