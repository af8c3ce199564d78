/*
 * Turns an object into the bounds of its rectangle's corners, reading the transforms as they
 * stand; it runs no layout pass, so callers update the canvases first.
 */
#include "platform/ui/UiLocator.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace tx {

std::optional<Rect> UiLocator::ScreenRectOf(const GameObject* object) {
    if (!object || object->IsDestroyPending()) return std::nullopt;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect || !object->GetComponentInParent<Canvas>()) return std::nullopt;
    return UiGeometry::ScreenBounds(*rect);
}

}  // namespace tx
