#pragma once
// Clips every graphic below its object (children and deeper) to its rectangle, for drawing and
// for pointer raycasts. Masks inside masks intersect. The graphic on the mask's own object is
// not clipped by it. Works with rotated and scaled rectangles.
#include "platform/content/TypeInfo.h"
#include "platform/render/QuadRaster.h"
#include "platform/scene/Component.h"

namespace tx {

class RectMask2D : public Component {
public:
    RectMask2D();

    // The clip region of the rectangle now.
    QuadClip ClipRegion() const;

    static void Reflect(TypeInfo<RectMask2D>&) {}

protected:
    void Awake() override;
};

}  // namespace tx
