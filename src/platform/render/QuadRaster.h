#pragma once
// Draws one textured or solid quad into a framebuffer: the drawing step every renderer of the
// game shares (sprites, the interface, full-screen dimming).
//
// A quad is a rectangle of `size` local units centred on its local origin, placed on the screen
// by `toScreen` (screen pixels, origin at the lower-left corner, y up). A pixel belongs to the
// quad when its centre lies inside it (left and bottom edges included, right and top edges not),
// so quads whose edges fall on pixel boundaries cover exact pixels. The picture is sampled
// nearest neighbour at each pixel centre, multiplied by the tint and blended "over" what is there:
// colour = source × alpha + destination × (1 − alpha), each channel rounded to nearest.
//
// Blending works in 8-bit steps: the tint is rounded to 1/255 steps, the texel times the tint
// is rounded to nearest, and so is the blend, (s·a + d·(255 − a)) / 255.
//
// Each row of a quad is solved once for the run of pixels inside it (and inside its clips);
// quads that are not turned draw through per-quad column tables. A material with an effect
// hands the pixels of each run to that effect before blending (see QuadEffects.h); an effect
// name nobody registered draws the quad plain and is logged once.
#include <cstdint>
#include <span>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Framebuffer.h"

namespace tx {

class Material;

// Any RGBA picture: 8 bits per channel, straight alpha, rows from the top.
struct ImageView {
    const std::uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    bool Empty() const { return !rgba || width <= 0 || height <= 0; }
};

// A clip region in screen space: a pixel is inside when its centre, mapped by screenToLocal,
// lies in [-half.x, half.x) × [-half.y, half.y).
struct QuadClip {
    Affine2D screenToLocal;
    Vector2 half;
    // The axis-aligned pixel rectangle [x0, x1) × [y0, y1) (screen pixels, y up).
    static QuadClip ScreenRect(float x0, float y0, float x1, float y1);
    // The rectangle of `size` local units centred on the local origin placed by `toScreen`;
    // an empty clip (nothing inside) when `toScreen` squashes it flat.
    static QuadClip Of(const Affine2D& toScreen, Vector2 size);
    // Whether the centre of pixel (x, y) is inside (the same test the rasteriser makes).
    bool Contains(int x, int y) const;
};

struct QuadDraw {
    ImageView image;              // empty: a solid quad in the tint colour
    Affine2D toScreen;            // quad local space → screen pixels (origin lower-left, y up)
    Vector2 size;                 // the quad in local units, centred on the local origin
    Color tint = Color::White();  // multiplies the image (alpha included)
    bool flipX = false, flipY = false;
    // When not empty, a pixel is drawn only if it is inside at least one clip (sprite masks).
    std::span<const QuadClip> clipsAny;
    // When not empty, a pixel is drawn only if it is inside every one of these (scroll views,
    // nested rectangular masks).
    std::span<const QuadClip> clipsAll;
    const Material* material = nullptr;  // named effect and its float properties, or none
};

class QuadRaster {
public:
    static void Draw(Framebuffer& target, const QuadDraw& quad);
    // The same pixels as Draw, always through the per-pixel sampling used for turned quads
    // (for checking the shortcuts against it).
    static void DrawWithoutShortcuts(Framebuffer& target, const QuadDraw& quad);
};

}  // namespace tx
