#pragma once
// Something an interface canvas draws in a RectTransform's rectangle, and that pointer
// raycasts can hit. Needs a RectTransform on its object (one is added when missing).
//
// The base draws a solid rectangle of its colour; a subclass overrides PopulateQuads to draw
// its own picture (an Image its sprite, a text label the rendered text), usually starting from
// RectQuad() and setting the picture. What is drawn is tinted by `color`, by the state tint of
// a button's colour transition and by the alpha of the canvas groups above it, and clipped by
// the masks above it (see CanvasWalk.h).
//
// Raycast(screenPoint) is the rectangle test: the point, taken back through the object's
// transform (rotation and scale included), lies in the rectangle (edges included). Below a root
// canvas world units are screen pixels, so the transform maps the rectangle to the screen.
//
// A graphic may own a material (a drawing effect and its floats, e.g. "progress" for a ring
// that fills); its quads are drawn with it.
//
// Animations set the alpha of `color` (AlphaTarget).
//
// Content: "color", "raycastTarget" (default true), "material" (a Material record, optional).
#include <memory>
#include <vector>

#include "platform/render/AnimationTargets.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiQuad.h"

namespace tx {

class RectTransform;

class Graphic : public Component, public AlphaTarget {
public:
    Graphic();

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A tint multiplied into `color` by selectables (pressed / disabled looks, a toggle's mark).
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    // The graphic's own material; null when it has none.
    Material* GetMaterial() const { return material_.get(); }
    // Takes a copy: later changes to `material` do not reach the graphic.
    void SetMaterial(Material material) { material_ = std::make_unique<Material>(std::move(material)); }
    void ClearMaterial() { material_.reset(); }

    // color × state tint.
    Color DrawnColor() const;

    RectTransform* GetRectTransform() const;
    // The rectangle's local space, moved so that the rectangle's centre is the origin, → screen.
    Affine2D RectToScreen() const;

    // The rectangle contains the screen point.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Appends what the graphic draws this frame (tints before the canvas groups' alpha).
    virtual void PopulateQuads(std::vector<UiQuad>& quads) const;

    void SetAnimatedAlpha(float alpha) override { color_.a = alpha; }

    static void Reflect(TypeInfo<Graphic>& t);

protected:
    void Awake() override;
    // A solid quad over the whole rectangle in DrawnColor(), with the graphic's material.
    UiQuad RectQuad() const;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
    std::unique_ptr<Material> material_;
};

}  // namespace tx
