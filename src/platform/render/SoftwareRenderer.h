#pragma once
// Draws the live scene as a camera sees it into a framebuffer of the screen's size, on the
// CPU: clear to the camera's background, then every visible sprite renderer in draw order,
// its quad moved, turned and scaled by its object's transform, the sprite sampled nearest
// neighbour at each pixel centre, tinted, alpha-blended over what is there ("over": colour
// = source × alpha + destination × (1 − alpha)), and clipped to the sprite masks for
// renderers that are visible inside masks.
//
// A pixel belongs to a quad when its centre lies inside it (left and bottom edges included,
// right and top edges not), so quads whose edges fall on pixel boundaries cover exact pixels.
#include <vector>

#include "platform/render/Framebuffer.h"

namespace tx {

class Camera;
class SpriteMask;
class SpriteRenderer;

class SoftwareRenderer {
public:
    // The renderers that draw (enabled, on active objects of the live scene, with a sprite),
    // in draw order: sorting layer, sorting order, then hierarchy order; a SortingGroup takes
    // part in that order as one entry with its own layer and order, its renderers ordered the
    // same way inside it (groups nest).
    static std::vector<SpriteRenderer*> DrawOrder();
    // The masks that are on, in hierarchy order.
    static std::vector<SpriteMask*> ActiveMasks();

    // Resizes `target` to the screen and draws the scene seen by `camera`.
    void Render(const Camera& camera, Framebuffer& target);
};

}  // namespace tx
