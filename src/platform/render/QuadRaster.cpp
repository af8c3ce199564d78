#include "platform/render/QuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tx {
namespace {

// Pixel rectangle [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// Every pixel whose centre may lie inside the screen rectangle, with a pixel to spare.
PixelRect PixelsAround(const Bounds& screen, int width, int height) {
    auto clampTo = [](float v, int limit) {
        if (!(v > 0)) return 0;  // also NaN
        if (v >= static_cast<float>(limit)) return limit;
        return static_cast<int>(v);
    };
    return {clampTo(std::floor(screen.min.x - 0.5f), width), clampTo(std::floor(screen.min.y - 0.5f), height),
            clampTo(std::ceil(screen.max.x + 0.5f), width), clampTo(std::ceil(screen.max.y + 0.5f), height)};
}

PixelRect PixelsAround(const QuadClip& clip, int width, int height) {
    Affine2D toScreen;
    if (!clip.screenToLocal.Invert(toScreen)) return {};
    return PixelsAround(toScreen.BoundsOf(clip.half * 2.0f), width, height);
}

std::uint8_t Blend(float source, float alpha, std::uint8_t destination) {
    // Every term is at least 0, so adding one half and truncating rounds to nearest (halves up).
    const float v = source * alpha + static_cast<float>(destination) * (1.0f - alpha);
    return static_cast<std::uint8_t>(std::min(static_cast<int>(v + 0.5f), 255));
}

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

constexpr std::uint8_t kWhiteTexel[4] = {255, 255, 255, 255};

}  // namespace

QuadClip QuadClip::ScreenRect(float x0, float y0, float x1, float y1) {
    QuadClip clip;
    clip.screenToLocal.origin = {-(x0 + x1) * 0.5f, -(y0 + y1) * 0.5f};
    clip.half = {std::max(0.0f, (x1 - x0) * 0.5f), std::max(0.0f, (y1 - y0) * 0.5f)};
    return clip;
}

QuadClip QuadClip::Of(const Affine2D& toScreen, Vector2 size) {
    QuadClip clip;
    if (!toScreen.Invert(clip.screenToLocal) || !(size.x > 0) || !(size.y > 0)) return {{}, {0, 0}};
    clip.half = size * 0.5f;
    return clip;
}

void QuadRaster::Draw(Framebuffer& target, const QuadDraw& quad) {
    const int width = target.Width(), height = target.Height();
    const Vector2 size = quad.size;
    if (!(size.x > 0) || !(size.y > 0) || width <= 0 || height <= 0) return;
    const bool solid = quad.image.Empty();
    const int imageW = solid ? 1 : quad.image.width, imageH = solid ? 1 : quad.image.height;
    Affine2D toLocal;
    if (!quad.toScreen.Invert(toLocal)) return;  // scaled to nothing

    const Color tint = quad.tint;
    const float tintR = Clamp01(tint.r), tintG = Clamp01(tint.g), tintB = Clamp01(tint.b), tintA = Clamp01(tint.a);
    if (tintA <= 0) return;

    PixelRect area = PixelsAround(quad.toScreen.BoundsOf(size), width, height);
    if (!quad.clipsAny.empty()) {
        PixelRect reach;
        for (const QuadClip& clip : quad.clipsAny) reach = reach.Union(PixelsAround(clip, width, height));
        area = area.Intersect(reach);
    }
    for (const QuadClip& clip : quad.clipsAll) area = area.Intersect(PixelsAround(clip, width, height));
    if (area.Empty()) return;

    const float halfX = size.x * 0.5f, halfY = size.y * 0.5f;
    const float toU = static_cast<float>(imageW) / size.x, toV = static_cast<float>(imageH) / size.y;
    const Vector2 start = toLocal.Apply({0.5f, 0.5f});
    const std::uint8_t* texels = quad.image.rgba;

    for (int y = area.y0; y < area.y1; ++y) {
        std::uint8_t* row = target.Row(y);
        for (int x = area.x0; x < area.x1; ++x) {
            const Vector2 local = {start.x + toLocal.axisX.x * x + toLocal.axisY.x * y,
                                   start.y + toLocal.axisX.y * x + toLocal.axisY.y * y};
            if (local.x < -halfX || local.x >= halfX || local.y < -halfY || local.y >= halfY) continue;
            const Vector2 centre{x + 0.5f, y + 0.5f};
            if (!quad.clipsAny.empty() &&
                std::none_of(quad.clipsAny.begin(), quad.clipsAny.end(),
                             [&](const QuadClip& c) { return c.Contains(centre); }))
                continue;
            if (!std::all_of(quad.clipsAll.begin(), quad.clipsAll.end(),
                             [&](const QuadClip& c) { return c.Contains(centre); }))
                continue;
            const std::uint8_t* s = kWhiteTexel;
            if (!solid) {
                int column = std::clamp(static_cast<int>((local.x + halfX) * toU), 0, imageW - 1);
                int fromBottom = std::clamp(static_cast<int>((local.y + halfY) * toV), 0, imageH - 1);
                if (quad.flipX) column = imageW - 1 - column;
                if (quad.flipY) fromBottom = imageH - 1 - fromBottom;
                s = texels + (static_cast<std::size_t>(imageH - 1 - fromBottom) * imageW + column) * 4;
            }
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

}  // namespace tx
