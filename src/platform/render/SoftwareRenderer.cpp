#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/render/Affine2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

// Screen pixel (x + 0.5, y + 0.5) → a quad's local point: local = origin + stepX·x + stepY·y.
struct PixelMap {
    Vector2 origin, stepX, stepY;
    Vector2 At(int x, int y) const {
        return {origin.x + stepX.x * x + stepY.x * y, origin.y + stepX.y * x + stepY.y * y};
    }
};

struct ScreenMapping {
    Vector2 eye;
    float ppu;
    float halfWidth, halfHeight;

    Vector2 ToWorld(float sx, float sy) const { return {eye.x + (sx - halfWidth) / ppu, eye.y + (sy - halfHeight) / ppu}; }
    Vector2 ToScreen(Vector2 w) const { return {(w.x - eye.x) * ppu + halfWidth, (w.y - eye.y) * ppu + halfHeight}; }

    // Composes screen → world → local for a quad whose inverse matrix is `inverse`.
    PixelMap MapFor(const Affine2D& inverse) const {
        const Vector2 start = inverse.Apply(ToWorld(0.5f, 0.5f));
        return {start, inverse.axisX * (1.0f / ppu), inverse.axisY * (1.0f / ppu)};
    }
};

// Pixel rectangle [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

PixelRect ScreenRectOf(const ScreenMapping& screen, const Bounds& world, int width, int height) {
    const Vector2 lo = screen.ToScreen(world.min);
    const Vector2 hi = screen.ToScreen(world.max);
    auto clampTo = [](float v, int limit) {
        if (!(v > 0)) return 0;  // also NaN
        if (v >= static_cast<float>(limit)) return limit;
        return static_cast<int>(v);
    };
    // Every pixel whose centre may lie inside, with a pixel to spare; the per-pixel test decides.
    return {clampTo(std::floor(lo.x - 0.5f), width), clampTo(std::floor(lo.y - 0.5f), height),
            clampTo(std::ceil(hi.x + 0.5f), width), clampTo(std::ceil(hi.y + 0.5f), height)};
}

struct MaskClip {
    PixelMap map;
    float halfX, halfY;
    bool Contains(int x, int y) const {
        const Vector2 p = map.At(x, y);
        return p.x >= -halfX && p.x < halfX && p.y >= -halfY && p.y < halfY;
    }
};

std::uint8_t Blend(float source, float alpha, std::uint8_t destination) {
    // Every term is at least 0, so adding one half and truncating rounds to nearest (halves up).
    const float v = source * alpha + static_cast<float>(destination) * (1.0f - alpha);
    return static_cast<std::uint8_t>(std::min(static_cast<int>(v + 0.5f), 255));
}

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

}  // namespace

std::vector<SpriteRenderer*> SoftwareRenderer::DrawOrder() {
    std::vector<SpriteRenderer*> out;
    for (GameObject* root : World::Get().LiveScene().Roots())
        for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>())
            if (renderer->IsActiveAndEnabled() && renderer->GetSprite()) out.push_back(renderer);
    // Stable: equal layer and order keep hierarchy order.
    std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return std::make_tuple(a->SortingLayer(), a->SortingOrder()) < std::make_tuple(b->SortingLayer(), b->SortingOrder());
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

    const Vector3 eye = camera.GetTransform() ? camera.GetTransform()->Position() : Vector3{};
    const ScreenMapping screen{{eye.x, eye.y}, camera.PixelsPerUnit(), width * 0.5f, height * 0.5f};
    const PixelRect whole{0, 0, width, height};
    const std::vector<SpriteMask*> masks = ActiveMasks();

    for (SpriteRenderer* renderer : DrawOrder()) {
        const Sprite* sprite = renderer->GetSprite();
        const Vector2 size = renderer->DrawnSize();
        const int spriteW = sprite->Width(), spriteH = sprite->Height();
        if (!(size.x > 0) || !(size.y > 0) || spriteW <= 0 || spriteH <= 0) continue;
        if (sprite->Pixels().size() < static_cast<std::size_t>(spriteW) * spriteH * 4) continue;
        const Affine2D toWorld = Affine2D::Of(*renderer->GetTransform());
        Affine2D toLocal;
        if (!toWorld.Invert(toLocal)) continue;  // scaled to nothing

        PixelRect area = ScreenRectOf(screen, toWorld.BoundsOf(size), width, height).Intersect(whole);

        std::vector<MaskClip> clips;
        if (renderer->MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask) {
            PixelRect reach;  // the union of the masks' screen rectangles
            for (const SpriteMask* mask : masks) {
                if (!mask->AppliesTo(renderer->SortingLayer())) continue;
                const Affine2D maskToWorld = Affine2D::Of(*mask->GetTransform());
                Affine2D maskToLocal;
                if (!maskToWorld.Invert(maskToLocal)) continue;
                const Vector2 maskSize = mask->Size();
                if (!(maskSize.x > 0) || !(maskSize.y > 0)) continue;
                clips.push_back({screen.MapFor(maskToLocal), maskSize.x * 0.5f, maskSize.y * 0.5f});
                const PixelRect r = ScreenRectOf(screen, maskToWorld.BoundsOf(maskSize), width, height);
                if (clips.size() == 1)
                    reach = r;
                else
                    reach = {std::min(reach.x0, r.x0), std::min(reach.y0, r.y0), std::max(reach.x1, r.x1),
                             std::max(reach.y1, r.y1)};
            }
            if (clips.empty()) continue;  // visible inside masks, and there is none
            area = area.Intersect(reach);
        }
        if (area.Empty()) continue;

        const Color tint = renderer->GetColor();
        const float tintR = Clamp01(tint.r), tintG = Clamp01(tint.g), tintB = Clamp01(tint.b), tintA = Clamp01(tint.a);
        if (tintA <= 0) continue;
        const bool flipX = renderer->FlipX(), flipY = renderer->FlipY();
        const float halfX = size.x * 0.5f, halfY = size.y * 0.5f;
        const float toU = static_cast<float>(spriteW) / size.x, toV = static_cast<float>(spriteH) / size.y;
        const PixelMap map = screen.MapFor(toLocal);
        const std::uint8_t* texels = sprite->Pixels().data();

        for (int y = area.y0; y < area.y1; ++y) {
            std::uint8_t* row = target.Row(y);
            for (int x = area.x0; x < area.x1; ++x) {
                const Vector2 local = map.At(x, y);
                if (local.x < -halfX || local.x >= halfX || local.y < -halfY || local.y >= halfY) continue;
                if (!clips.empty() &&
                    std::none_of(clips.begin(), clips.end(), [&](const MaskClip& c) { return c.Contains(x, y); }))
                    continue;
                int column = std::clamp(static_cast<int>((local.x + halfX) * toU), 0, spriteW - 1);
                int fromBottom = std::clamp(static_cast<int>((local.y + halfY) * toV), 0, spriteH - 1);
                if (flipX) column = spriteW - 1 - column;
                if (flipY) fromBottom = spriteH - 1 - fromBottom;
                const std::uint8_t* s =
                    texels + (static_cast<std::size_t>(spriteH - 1 - fromBottom) * spriteW + column) * 4;
                const float alpha = s[3] / 255.0f * tintA;
                if (alpha <= 0) continue;
                std::uint8_t* d = row + static_cast<std::size_t>(x) * 4;
                d[0] = Blend(s[0] * tintR, alpha, d[0]);
                d[1] = Blend(s[1] * tintG, alpha, d[1]);
                d[2] = Blend(s[2] * tintB, alpha, d[2]);
                d[3] = Blend(255.0f, alpha, d[3]);
            }
        }
    }
}

}  // namespace tx
