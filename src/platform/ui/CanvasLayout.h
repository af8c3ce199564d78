#pragma once
// How a canvas of a portrait reference resolution fits a screen: one uniform scale. A screen
// at least as tall (relative to its width) as the reference keeps the reference width and
// grows the canvas in height; a wider screen keeps the reference height and shows the canvas
// centred between bars (letterbox). Canvas points: origin at the canvas's lower-left corner.
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace tx {

struct CanvasLayout {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    float scale = 1;     // screen pixels per canvas unit
    Vector2 canvasSize;  // in canvas units
    Rect pixelRect;      // the canvas on the screen, in pixels

    static CanvasLayout For(int screenWidth, int screenHeight, Vector2 reference = {kReferenceWidth, kReferenceHeight});

    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return pixelRect.Min() + canvasPoint * scale; }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return (screenPoint - pixelRect.Min()) / scale; }
};

}  // namespace tx
