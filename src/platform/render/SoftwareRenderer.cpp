/*
 * Turns the live scene into a sequence of quads for QuadRaster. Collect walks the hierarchy into a
 * tree of sort entries, with one nested level per active sorting group, and Flatten sorts each
 * level and lists its renderers back to front. Render then places each sprite by composing its
 * object's transform with the camera's, and gathers the mask clips that apply to it. Later quads
 * blend over earlier ones, so the order of that list decides what covers what.
 */
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "platform/render/Affine2D.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRaster.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// World → screen pixels for a camera: screen = (world − eye) × ppu + half the screen.
Affine2D CameraToScreen(const Camera& camera, int width, int height) {
    // A camera without a transform looks from the world origin.
    const Vector3 eye = camera.GetTransform() ? camera.GetTransform()->Position() : Vector3{};
    const float ppu = camera.PixelsPerUnit();
    // With a width of 1080, eye.x 2 and 100 pixels per unit, the x origin is 540 - 200 = 340, so
    // world x 2 lands on 540, the middle of the screen.
    return {{width * 0.5f - eye.x * ppu, height * 0.5f - eye.y * ppu}, {ppu, 0}, {0, ppu}};
}

// a after b: b's output is a's input.
Affine2D Compose(const Affine2D& a, const Affine2D& b) {
    // Axes are directions, so they take only the linear part of `a`; the origin is a point and
    // also takes its translation.
    auto linear = [&](Vector2 v) {
        return Vector2{a.axisX.x * v.x + a.axisY.x * v.y, a.axisX.y * v.x + a.axisY.y * v.y};
    };
    return {a.Apply(b.origin), linear(b.axisX), linear(b.axisY)};
}

}  // namespace

namespace {

// One entry of a sorting level: a renderer, or a group with its own entries.
struct SortEntry {
    int layer = 0;
    int order = 0;
    std::size_t place = 0;  // hierarchy place (depth first)
    SpriteRenderer* renderer = nullptr;
    std::vector<SortEntry> inside;  // a group's entries
};

// An inactive object drops its whole subtree. `place` is shared by the entire walk, so every entry
// gets a distinct number, parents before children, and a group is numbered before its contents.
void Collect(GameObject& object, std::vector<SortEntry>& level, std::size_t& place) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<SortEntry>* into = &level;
    if (auto* group = object.GetComponent<SortingGroup>(); group && group->IsActiveAndEnabled()) {
        SortEntry entry;
        entry.layer = group->SortingLayer();
        entry.order = group->SortingOrder();
        entry.place = place++;
        level.push_back(std::move(entry));
        // This points into the last element of `level`, so nothing more may be added to `level`
        // during this call: a reallocation would leave it dangling. From here on, renderers and
        // children go into `into` instead.
        into = &level.back().inside;
    }
    for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>())
        if (renderer->IsActiveAndEnabled() && renderer->GetSprite())
            into->push_back({renderer->SortingLayer(), renderer->SortingOrder(), place++, renderer, {}});
    for (Transform* child : object.GetTransform()->Children()) Collect(*child->GetGameObject(), *into, place);
}

// Places are unique, so no two entries compare equal and the unstable std::sort still gives one
// fixed order.
void Flatten(std::vector<SortEntry>& level, std::vector<SpriteRenderer*>& out) {
    std::sort(level.begin(), level.end(), [](const SortEntry& a, const SortEntry& b) {
        return std::make_tuple(a.layer, a.order, a.place) < std::make_tuple(b.layer, b.order, b.place);
    });
    // An entry is either a renderer with nothing inside or a group without a renderer. A group of
    // order 1 is thus written out whole before a renderer of order 2 in the same layer, even if it
    // holds a renderer of order 50.
    for (SortEntry& entry : level) {
        if (entry.renderer) out.push_back(entry.renderer);
        Flatten(entry.inside, out);
    }
}

}  // namespace

std::vector<SpriteRenderer*> SoftwareRenderer::DrawOrder() {
    std::vector<SortEntry> top;
    std::size_t place = 0;
    // One counter runs across all roots, so ties between objects of different roots are settled by
    // root order.
    for (GameObject* root : World::Get().LiveScene().Roots()) Collect(*root, top, place);
    std::vector<SpriteRenderer*> out;
    Flatten(top, out);
    return out;
}

std::vector<SpriteMask*> SoftwareRenderer::ActiveMasks() {
    std::vector<SpriteMask*> out;
    for (GameObject* root : World::Get().LiveScene().Roots())
        for (SpriteMask* mask : root->GetComponentsInChildren<SpriteMask>())
            if (mask->IsActiveAndEnabled()) out.push_back(mask);
    return out;
}

void SoftwareRenderer::Render(const Camera& camera, Framebuffer& target) {
    const int width = Screen::Get().Width();
    const int height = Screen::Get().Height();
    if (target.Width() != width || target.Height() != height) target.Resize(width, height);
    target.Clear(camera.BackgroundColor());

    const Affine2D worldToScreen = CameraToScreen(camera, width, height);
    // Gathered once per frame, then filtered by sorting layer for each masked renderer.
    const std::vector<SpriteMask*> masks = ActiveMasks();
    std::vector<QuadClip> clips;

    for (SpriteRenderer* renderer : DrawOrder()) {
        const Sprite* sprite = renderer->GetSprite();
        const int spriteW = sprite->Width(), spriteH = sprite->Height();
        if (spriteW <= 0 || spriteH <= 0) continue;
        // The raster gets a bare pointer with a width and height, so a buffer shorter than four
        // bytes per pixel must be turned away here.
        if (sprite->Pixels().size() < static_cast<std::size_t>(spriteW) * spriteH * 4) continue;

        clips.clear();
        if (renderer->MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
            for (const SpriteMask* mask : masks) {
                if (!mask->AppliesTo(renderer->SortingLayer())) continue;
                const Vector2 maskSize = mask->Size();
                // Written as a negated comparison so that NaN sizes are skipped too.
                if (!(maskSize.x > 0) || !(maskSize.y > 0)) continue;
                Affine2D maskToLocal;
                const Affine2D maskToScreen = Compose(worldToScreen, Affine2D::Of(*mask->GetTransform()));
                // A mask squashed flat has no inverse and covers no pixels, so it adds no clip.
                if (!maskToScreen.Invert(maskToLocal)) continue;
                clips.push_back({maskToLocal, maskSize * 0.5f});
            }
            // An empty clip list means unclipped to QuadRaster, so drawing here would show the
            // whole sprite.
            if (clips.empty()) continue;  // visible inside masks, and there is none
        }

        QuadDraw quad;
        quad.image = {sprite->Pixels().data(), spriteW, spriteH};
        quad.toScreen = Compose(worldToScreen, Affine2D::Of(*renderer->GetTransform()));
        quad.size = renderer->DrawnSize();
        quad.tint = renderer->GetColor();
        quad.flipX = renderer->FlipX();
        quad.flipY = renderer->FlipY();
        // The quad only views `clips`, which is cleared for the next renderer, so the quad must be
        // drawn within this pass of the loop.
        quad.clipsAny = clips;
        quad.material = renderer->GetMaterial();
        QuadRaster::Draw(target, quad);
    }
}

}  // namespace tx
