#pragma once
// A screen-space interface surface. A root canvas (no canvas above it) covers the screen as
// CanvasLayout says: its RectTransform gets the canvas size, and its Transform is placed and
// scaled so that world units below it are screen pixels (origin at the screen's lower-left
// corner). Interface objects below it are RectTransforms; canvases nested inside another
// canvas take part in their parent's surface.
//
// Content: "referenceResolution" (default 1080 × 1920), "sortingOrder" (higher canvases draw
// over lower ones and are hit first).
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasLayout.h"

namespace tx {

class RectTransform;

class Canvas : public Component {
public:
    Canvas();

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 size) { referenceResolution_ = size; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself for a root).
    Canvas* RootCanvas();
    // The fit of the root canvas to the current screen.
    CanvasLayout Layout() const;
    // Places a root canvas on the current screen (sizes, position, scale); nested ones do nothing.
    void ApplyScreen();

    // Canvas points (origin lower-left of the canvas) ↔ screen pixels, through the root canvas.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return Layout().CanvasToScreen(canvasPoint); }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return Layout().ScreenToCanvas(screenPoint); }

    static void Reflect(TypeInfo<Canvas>& t);

protected:
    void Awake() override;

private:
    Vector2 referenceResolution_{CanvasLayout::kReferenceWidth, CanvasLayout::kReferenceHeight};
    int sortingOrder_ = 0;
};

}  // namespace tx
