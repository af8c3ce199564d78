/*
 * Supplies the clip region of its own object's rectangle, computed anew on each call.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace tx {

RectMask2D::RectMask2D() { SetReceivesUpdates(false); }

void RectMask2D::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

QuadClip RectMask2D::ClipRegion() const {
    const auto* rect = GetComponent<RectTransform>();
    // No rectangle gives a zero-sized region, not an unlimited one.
    return rect ? UiGeometry::ClipOf(*rect) : QuadClip{Affine2D{}, Vector2{}};
}

}  // namespace tx
