/*
 * Holds a table of named per-pixel colour effects and runs one of them over a whole frame. The
 * table is created with its four built-in entries on first use, and one mutex guards changes and
 * lookups. A lookup hands out a pointer into the table, and the effect is called through it after
 * the lock is released. An effect rewrites a span of pixels in place; the full-frame pass gives it
 * one row at a time, converting bytes to floats before the call and back afterwards.
 */
#include "platform/render/QuadEffects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Material.h"

namespace tx {
namespace {

// NaN fails the first test and becomes 0, so a later cast to a byte stays defined.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

float FloatOr(const Material& material, std::string_view name, float fallback) {
    return material.HasProperty(name) ? material.GetFloat(name) : fallback;
}

void Progress(const Material& material, Vector2, std::span<EffectPixel> pixels) {
    const float progress = material.GetFloat("_Progress");
    // Full progress can't rely on the test below: a tiny negative angle plus 360 rounds to exactly
    // 360, which is not below a limit of 360, and that pixel would vanish.
    if (progress >= 1) return;
    const float limit = progress * 360.0f;
    for (EffectPixel& p : pixels) {
        // Clockwise from straight up: atan2 of (x, y) rather than (y, x).
        float degrees = std::atan2(p.local.x, p.local.y) * (180.0f / 3.14159265358979f);
        // atan2 is negative left of centre: the point (-1, 0) gives -90, becomes 270, and so shows
        // once progress passes 0.75.
        if (degrees < 0) degrees += 360.0f;
        if (!(degrees < limit)) p.a = 0;
    }
}

void Hsv(const Material& material, Vector2, std::span<EffectPixel> pixels) {
    const float saturation = FloatOr(material, "_HsvSaturation", 1.0f);
    const float bright = FloatOr(material, "_HsvBright", 1.0f);
    for (EffectPixel& p : pixels) {
        const float r = Clamp01(p.r), g = Clamp01(p.g), b = Clamp01(p.b);
        const float max = std::max({r, g, b}), min = std::min({r, g, b});
        // In HSV each channel is value − chroma × (max − channel) / (max − min), the hue fixing
        // the last factor; so only value and chroma (value × saturation) change.
        const float value = Clamp01(max * bright);
        // Black has no saturation, and the test avoids dividing by zero. With saturation 0.5,
        // (0.8, 0.4, 0.4) gets 0.5 × 0.5 = 0.25, so chroma is 0.2 and the result is (0.8, 0.6,
        // 0.6).
        const float sat = max > 0 ? Clamp01((max - min) / max * saturation) : 0.0f;
        const float chroma = value * sat;
        if (max > min) {
            const float span = max - min;
            p.r = value - chroma * (max - r) / span;
            p.g = value - chroma * (max - g) / span;
            p.b = value - chroma * (max - b) / span;
        } else {
            // Greys have no hue and a zero span, so they stay grey however high the saturation
            // setting.
            p.r = p.g = p.b = value;
        }
    }
}

void Spotlight(const Material& material, Vector2, std::span<EffectPixel> pixels) {
    const Vector2 centre{material.GetFloat("_CenterX"), material.GetFloat("_CenterY")};
    const float radius = material.GetFloat("_Radius");
    const float feather = material.GetFloat("_Feather");
    const float scaleX = FloatOr(material, "_ScaleX", 1.0f), scaleY = FloatOr(material, "_ScaleY", 1.0f);
    // A flat or broken axis has no hole at all (rather than a NaN distance everywhere).
    if (!(std::isfinite(scaleX) && std::isfinite(scaleY) && scaleX > 0 && scaleY > 0)) return;
    for (EffectPixel& p : pixels) {
        const Vector2 d{(p.local.x - centre.x) / scaleX, (p.local.y - centre.y) / scaleY};
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // With radius 10 and feather 4, distance 12 keeps half the alpha and 14 keeps all of it.
        // Zero feather takes the other branch, which avoids the division.
        const float keep = feather > 0 ? Clamp01((distance - radius) / feather) : (distance < radius ? 0.0f : 1.0f);
        p.a *= keep;
    }
}

void Fade(const Material& material, Vector2, std::span<EffectPixel> pixels) {
    const float amount = Clamp01(material.GetFloat("_FadeAmount"));
    if (amount <= 0) return;
    const float r = material.GetFloat("_FadeColorR"), g = material.GetFloat("_FadeColorG"),
                b = material.GetFloat("_FadeColorB");
    for (EffectPixel& p : pixels) {
        // A colour of 0.2 fading towards 1 by 0.5 becomes 0.6. Alpha is left alone, so transparent
        // areas stay transparent.
        p.r += (r - p.r) * amount;
        p.g += (g - p.g) * amount;
        p.b += (b - p.b) * amount;
    }
}

struct Registry {
    std::mutex mutex;
    // Map nodes don't move on insertion and nothing is erased, so pointers to the stored functions
    // stay valid. The transparent comparator lets a string_view be looked up without building a
    // string.
    std::map<std::string, QuadEffect, std::less<>> effects;
    std::set<std::string, std::less<>> warned;
};

Registry& Effects() {
    static Registry* registry = [] {
        auto* r = new Registry;  // lives for the whole process, like the content types
        r->effects.emplace("progress", &Progress);
        r->effects.emplace("hsv", &Hsv);
        r->effects.emplace("spotlight", &Spotlight);
        r->effects.emplace("fade", &Fade);
        // Captures r because the static registry is still being initialised here.
        Engine::AddStaticReset([r] {
            std::lock_guard lock(r->mutex);
            r->warned.clear();
        });
        return r;
    }();
    return *registry;
}

}  // namespace

void QuadEffects::Register(std::string name, QuadEffect effect) {
    Registry& registry = Effects();
    std::lock_guard lock(registry.mutex);
    // Calling an empty std::function throws, so it is refused here, and any earlier effect of that
    // name stays.
    if (!effect) {
        Log::Error("QuadEffects: effect \"" + name + "\" refused: it has no function");
        return;
    }
    registry.effects[std::move(name)] = std::move(effect);
}

bool QuadEffects::Has(std::string_view name) {
    Registry& registry = Effects();
    std::lock_guard lock(registry.mutex);
    return registry.effects.find(name) != registry.effects.end();
}

const QuadEffect* QuadEffects::ForDrawing(std::string_view name) {
    if (name.empty()) return nullptr;
    Registry& registry = Effects();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.effects.find(name); found != registry.effects.end()) return &found->second;
    // emplace reports true only for a name not yet in the set, which keeps a missing effect from
    // logging on every quad.
    if (registry.warned.emplace(name).second)
        Log::Warning("QuadEffects: no effect is called \"" + std::string(name) + "\"; drawn without it");
    return nullptr;
}

void QuadEffects::ApplyToFrame(Framebuffer& frame, const Material& material) {
    const QuadEffect* effect = ForDrawing(material.Effect());
    if (!effect || frame.Width() <= 0 || frame.Height() <= 0) return;
    const int width = frame.Width(), height = frame.Height();
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    std::vector<EffectPixel> pixels(static_cast<std::size_t>(width));
    // Adding 0.5 makes the truncating cast round to nearest, so a byte the effect leaves alone
    // comes back unchanged: 200 gives about 200.5, then 200.
    auto channel = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = frame.Row(y);
        // Half a pixel moves the point to the pixel's centre: a height of 4 gives -1.5, -0.5, 0.5
        // and 1.5.
        const float ly = static_cast<float>(y) + 0.5f - size.y * 0.5f;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* d = row + static_cast<std::size_t>(x) * 4;
            pixels[static_cast<std::size_t>(x)] = {d[0] / 255.0f,
                                                   d[1] / 255.0f,
                                                   d[2] / 255.0f,
                                                   d[3] / 255.0f,
                                                   {static_cast<float>(x) + 0.5f - size.x * 0.5f, ly}};
        }
        (*effect)(material, size, pixels);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* d = row + static_cast<std::size_t>(x) * 4;
            const EffectPixel& p = pixels[static_cast<std::size_t>(x)];
            d[0] = channel(p.r), d[1] = channel(p.g), d[2] = channel(p.b), d[3] = channel(p.a);
        }
    }
}

}  // namespace tx
