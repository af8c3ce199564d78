#pragma once
// Interface rectangles on the screen. Below a root canvas world units are screen pixels, so a
// RectTransform's own transform maps its rectangle straight to the screen.
#include <optional>

#include "platform/core/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/QuadRaster.h"
#include "platform/ui/Rect.h"

namespace tx {

class RectTransform;

class UiGeometry {
public:
    // The rectangle's local space, moved so that the rectangle's centre is the origin, → screen.
    static Affine2D RectToScreen(const RectTransform& rect);
    // The rectangle as a clip region (pixels whose centres lie in it).
    static QuadClip ClipOf(const RectTransform& rect);
    // A screen point (not only a pixel centre) lies in the clip region.
    static bool ClipContains(const QuadClip& clip, Vector2 screenPoint);
    // The screen point lies in the rectangle, edges included (false for a flattened rectangle).
    static bool Contains(const RectTransform& rect, Vector2 screenPoint);
    // The screen point in the rectangle's centred local space; empty when the transform
    // flattens the rectangle (a scale of 0).
    static std::optional<Vector2> ScreenToCentred(const RectTransform& rect, Vector2 screenPoint);
    // The smallest axis-aligned screen rectangle around the rectangle's corners.
    static Rect ScreenBounds(const RectTransform& rect);
    // a after b: (a ∘ b)(p) = a(b(p)).
    static Affine2D Compose(const Affine2D& a, const Affine2D& b);
};

}  // namespace tx
