#include "platform/ui/CanvasLayout.h"

#include <algorithm>

namespace tx {

CanvasLayout CanvasLayout::For(int screenWidth, int screenHeight, Vector2 reference) {
    CanvasLayout out;
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    if (!(reference.x > 0) || !(reference.y > 0)) reference = {kReferenceWidth, kReferenceHeight};
    if (w * reference.y <= h * reference.x) {
        // Narrower than (or as wide as) the reference: match the width, grow in height.
        out.scale = w / reference.x;
        out.canvasSize = {reference.x, h / out.scale};
        out.pixelRect = {0, 0, w, h};
    } else {
        // Wider: match the height, bars left and right.
        out.scale = h / reference.y;
        out.canvasSize = reference;
        const float shown = reference.x * out.scale;
        out.pixelRect = {(w - shown) * 0.5f, 0, shown, h};
    }
    return out;
}

}  // namespace tx
