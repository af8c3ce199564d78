#pragma once
// One quad a graphic asks the canvas to draw: a picture (or a solid colour) on a rectangle of
// the graphic, placed on the screen by an affine map. The canvas multiplies the tint's alpha by
// the canvas groups above the graphic and adds the clips of the masks above it before drawing.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/QuadRaster.h"

namespace tx {

struct UiQuad {
    ImageView image;    // empty: a solid quad in the tint colour
    Affine2D toScreen;  // quad local space (centred on the quad) → screen pixels
    Vector2 size;       // in the quad's local units
    Color tint = Color::White();
    bool flipX = false, flipY = false;
    // Extra clips of the graphic itself (a filled image's fill); a pixel must be inside all of them.
    std::vector<QuadClip> clips;
    const Material* material = nullptr;
};

}  // namespace tx
