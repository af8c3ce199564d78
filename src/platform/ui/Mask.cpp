/*
 * Turns the rectangle of the mask's own object into a clip region.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace tx {

Mask::Mask() { SetReceivesUpdates(false); }

void Mask::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

QuadClip Mask::ClipRegion() const {
    const auto* rect = GetComponent<RectTransform>();
    // Without a rectangle the clip gets a default transform and a zero vector.
    return rect ? UiGeometry::ClipOf(*rect) : QuadClip{Affine2D{}, Vector2{}};
}

void Mask::Reflect(TypeInfo<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

}  // namespace tx
