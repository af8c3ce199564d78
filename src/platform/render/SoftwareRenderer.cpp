#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "platform/render/Affine2D.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRaster.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// World → screen pixels for a camera: screen = (world − eye) × ppu + half the screen.
Affine2D CameraToScreen(const Camera& camera, int width, int height) {
    const Vector3 eye = camera.GetTransform() ? camera.GetTransform()->Position() : Vector3{};
    const float ppu = camera.PixelsPerUnit();
    return {{width * 0.5f - eye.x * ppu, height * 0.5f - eye.y * ppu}, {ppu, 0}, {0, ppu}};
}

// a after b: b's output is a's input.
Affine2D Compose(const Affine2D& a, const Affine2D& b) {
    auto linear = [&](Vector2 v) {
        return Vector2{a.axisX.x * v.x + a.axisY.x * v.y, a.axisX.y * v.x + a.axisY.y * v.y};
    };
    return {a.Apply(b.origin), linear(b.axisX), linear(b.axisY)};
}

}  // namespace

std::vector<SpriteRenderer*> SoftwareRenderer::DrawOrder() {
    std::vector<SpriteRenderer*> out;
    for (GameObject* root : World::Get().LiveScene().Roots())
        for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>())
            if (renderer->IsActiveAndEnabled() && renderer->GetSprite()) out.push_back(renderer);
    // Stable: equal layer and order keep hierarchy order.
    std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return std::make_tuple(a->SortingLayer(), a->SortingOrder()) <
               std::make_tuple(b->SortingLayer(), b->SortingOrder());
    });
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
    const std::vector<SpriteMask*> masks = ActiveMasks();
    std::vector<QuadClip> clips;

    for (SpriteRenderer* renderer : DrawOrder()) {
        const Sprite* sprite = renderer->GetSprite();
        const int spriteW = sprite->Width(), spriteH = sprite->Height();
        if (spriteW <= 0 || spriteH <= 0) continue;
        if (sprite->Pixels().size() < static_cast<std::size_t>(spriteW) * spriteH * 4) continue;

        clips.clear();
        if (renderer->MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
            for (const SpriteMask* mask : masks) {
                if (!mask->AppliesTo(renderer->SortingLayer())) continue;
                const Vector2 maskSize = mask->Size();
                if (!(maskSize.x > 0) || !(maskSize.y > 0)) continue;
                Affine2D maskToLocal;
                const Affine2D maskToScreen = Compose(worldToScreen, Affine2D::Of(*mask->GetTransform()));
                if (!maskToScreen.Invert(maskToLocal)) continue;
                clips.push_back({maskToLocal, maskSize * 0.5f});
            }
            if (clips.empty()) continue;  // visible inside masks, and there is none
        }

        QuadDraw quad;
        quad.image = {sprite->Pixels().data(), spriteW, spriteH};
        quad.toScreen = Compose(worldToScreen, Affine2D::Of(*renderer->GetTransform()));
        quad.size = renderer->DrawnSize();
        quad.tint = renderer->GetColor();
        quad.flipX = renderer->FlipX();
        quad.flipY = renderer->FlipY();
        quad.clipsAny = clips;
        quad.material = renderer->GetMaterial();
        QuadRaster::Draw(target, quad);
    }
}

}  // namespace tx
