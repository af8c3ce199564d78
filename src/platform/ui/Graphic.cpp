/*
 * Turns a rectangle, a colour and an optional material into a quad for the canvas renderer, and
 * answers whether a screen point hits that rectangle. PopulateQuads appends the result of
 * RectQuad, which combines the screen transform, the size and the tinted colour at the time of the
 * call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRenderer.h"

namespace tx {

Graphic::Graphic() { SetReceivesUpdates(false); }

void Graphic::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
    UiRenderer::Get();  // canvases are laid out and drawn once anything can be drawn
}

Color Graphic::DrawnColor() const {
    // Alpha is multiplied as well: a colour alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Affine2D Graphic::RectToScreen() const {
    if (const RectTransform* rect = GetRectTransform()) return UiGeometry::RectToScreen(*rect);
    return GetTransform() ? Affine2D::Of(*GetTransform()) : Affine2D{};
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && UiGeometry::Contains(*rect, screenPoint);
}

UiQuad Graphic::RectQuad() const {
    UiQuad quad;
    quad.toScreen = RectToScreen();
    if (const RectTransform* rect = GetRectTransform()) quad.size = rect->Size();
    quad.tint = DrawnColor();
    // The quad only borrows the material, so it must not be used after SetMaterial or
    // ClearMaterial replaces it.
    quad.material = material_.get();
    return quad;
}

void Graphic::PopulateQuads(std::vector<UiQuad>& quads) const { quads.push_back(RectQuad()); }

void Graphic::Reflect(TypeInfo<Graphic>& t) {
    t.Field("color", &Graphic::color_);
    t.Field("raycastTarget", &Graphic::raycastTarget_);
    t.Field("material", &Graphic::material_);
}

}  // namespace tx
