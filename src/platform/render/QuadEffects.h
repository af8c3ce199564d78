#pragma once
// The named drawing effects a material can ask for, and the full-screen pass.
//
// An effect works on one run of pixels of a row at a time: each pixel comes with its colour
// after the picture and the tint (0..1, straight alpha) and the point of its centre in the
// quad's local units (the quad's centre is (0, 0)); the effect changes colour and alpha in
// place, reading its settings from the material. The rasteriser then blends the run over the
// framebuffer. The effect is looked up once per quad, so quads without one pay nothing.
//
// Built in:
//   "progress"  shows only the pixels whose angle around the centre, clockwise from straight
//               up, is below _Progress × 360° (0: nothing, 1: everything).
//   "hsv"       multiplies the saturation by _HsvSaturation and the value by _HsvBright (each
//               1 when absent), clamped to 0..1.
//   "spotlight" clear inside the circle of radius _Radius around (_CenterX, _CenterY); from
//               there the alpha rises evenly to full over _Feather more units (0: a hard edge).
//               _ScaleX and _ScaleY (1 when absent) stretch the circle into an ellipse along
//               each axis (the feather stretches with it); a zero, negative or non-finite axis
//               draws no hole.
//   "fade"      moves every colour towards (_FadeColorR, _FadeColorG, _FadeColorB) (black when
//               absent) by _FadeAmount (0..1).
//
// On the full-screen pass (ApplyToFrame) the local point is the pixel centre in pixels from the
// middle of the frame, and the effect's result replaces the pixels rather than being blended.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Vector2.h"

namespace tx {

class Framebuffer;
class Material;

struct EffectPixel {
    float r = 0, g = 0, b = 0, a = 0;
    Vector2 local;
};

// `size` is the quad's size in local units (on the full-screen pass, the frame in pixels).
using QuadEffect = std::function<void(const Material& material, Vector2 size, std::span<EffectPixel> pixels)>;

class QuadEffects {
public:
    // Adds an effect, or replaces the one of that name. Effects are process-wide, like the
    // content types: they stay from one engine to the next.
    static void Register(std::string name, QuadEffect effect);
    static bool Has(std::string_view name);
    // The effect to draw with: null for an empty name, and for a name nobody registered (logged
    // once per name until the engine shuts down).
    static const QuadEffect* ForDrawing(std::string_view name);

    // Runs the material's effect over every pixel of `frame`, in place.
    static void ApplyToFrame(Framebuffer& frame, const Material& material);
};

}  // namespace tx
