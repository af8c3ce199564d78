#pragma once
// The one order in which a root canvas's graphics are drawn and hit: depth first over the
// canvas's active objects, an object's graphics before its children, children in sibling
// order. Later graphics are drawn over earlier ones, so a higher index is nearer.
//
// Along the way it gathers what the objects above a graphic impose on it: the canvas groups'
// combined effect and the clip regions of the enabled masks (RectMask2D, Mask) on its
// ancestors. Canvases nested in the root canvas are walked through as part of it.
#include <functional>
#include <span>

#include "platform/render/QuadRaster.h"
#include "platform/ui/CanvasGroup.h"

namespace tx {

class Canvas;
class Graphic;

class CanvasWalk {
public:
    struct Visit {
        Graphic* graphic = nullptr;
        int index = 0;                    // draw order within the root canvas
        CanvasGroup::Effect groups;       // canvas groups on the graphic's object and above
        std::span<const QuadClip> clips;  // masks above the graphic (all must contain a pixel)
        bool drawn = true;                // false for the picture of a Mask that hides it
    };

    // Every enabled graphic on an active object below `canvas` (its own object included).
    static void Walk(const Canvas& canvas, const std::function<void(const Visit&)>& visit);
};

}  // namespace tx
