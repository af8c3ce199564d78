#include "platform/render/QuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/QuadEffects.h"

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
    if (!(clip.half.x > 0) || !(clip.half.y > 0) || !clip.screenToLocal.Invert(toScreen)) return {};
    return PixelsAround(toScreen.BoundsOf(clip.half * 2.0f), width, height);
}

// Pixels [x0, x1) of one row.
struct Span {
    int x0 = 0, x1 = 0;
    bool Empty() const { return x0 >= x1; }
    Span Intersect(Span o) const { return {std::max(x0, o.x0), std::min(x1, o.x1)}; }
};

// One coordinate of a pixel centre as a function of the pixel: value(x, y) = (at0 + perY·y) + perX·x,
// evaluated in exactly this order everywhere, so the row runs and the per-pixel sampling agree.
struct Linear {
    float at0 = 0, perX = 0, perY = 0;
    float Row(int y) const { return at0 + perY * static_cast<float>(y); }
};

// Pixel centre → local point of `screenToLocal`, split per coordinate.
void LinearOf(const Affine2D& screenToLocal, Linear& lx, Linear& ly) {
    const Vector2 start = screenToLocal.Apply({0.5f, 0.5f});
    lx = {start.x, screenToLocal.axisX.x, screenToLocal.axisY.x};
    ly = {start.y, screenToLocal.axisX.y, screenToLocal.axisY.y};
}

// The smallest x in [lo, hi] for which `pass` holds (hi when none), for a test that fails and
// then passes as x grows; `guess` is where it is expected to turn.
template <class Pass>
int FirstPassing(Pass pass, float guess, int lo, int hi) {
    guess = std::ceil(guess);
    int x = !(guess > static_cast<float>(lo)) ? lo : (guess >= static_cast<float>(hi) ? hi : static_cast<int>(guess));
    if (x == hi || pass(x)) {
        while (x > lo && pass(x - 1)) --x;
    } else {
        while (x < hi && !pass(x)) ++x;
    }
    return x;
}

// The pixels x in [lo, hi) of a row with low <= rowValue + perX·x < high. Rounding keeps the
// value monotonic in x, so they are one run; its ends are found exactly.
Span RunWithin(float rowValue, float perX, float low, float high, int lo, int hi) {
    auto value = [&](int x) { return rowValue + perX * static_cast<float>(x); };
    if (perX == 0) return value(lo) >= low && value(lo) < high ? Span{lo, hi} : Span{lo, lo};
    if (perX > 0) {
        const int a = FirstPassing([&](int x) { return value(x) >= low; }, (low - rowValue) / perX, lo, hi);
        const int b = FirstPassing([&](int x) { return value(x) >= high; }, (high - rowValue) / perX, a, hi);
        return {a, b};
    }
    const int a = FirstPassing([&](int x) { return value(x) < high; }, (high - rowValue) / perX, lo, hi);
    const int b = FirstPassing([&](int x) { return value(x) < low; }, (low - rowValue) / perX, a, hi);
    return {a, b};
}

// A clip prepared for row runs.
struct ClipRows {
    Linear lx, ly;
    Vector2 half;
    Span Run(int y, int lo, int hi) const {
        const Span sx = RunWithin(lx.Row(y), lx.perX, -half.x, half.x, lo, hi);
        if (sx.Empty()) return sx;
        return sx.Intersect(RunWithin(ly.Row(y), ly.perX, -half.y, half.y, sx.x0, sx.x1));
    }
};

ClipRows RowsOf(const QuadClip& clip) {
    ClipRows rows;
    LinearOf(clip.screenToLocal, rows.lx, rows.ly);
    rows.half = clip.half;
    return rows;
}

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

constexpr std::uint8_t kWhiteTexel[4] = {255, 255, 255, 255};

// A pixel's four channels spread into the four 16-bit fields of a 64-bit word, so one multiply
// scales them all (no field can carry into the next: every sum below stays under 2^16).
constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;

inline std::uint64_t Spread(const std::uint8_t* p) {
    std::uint32_t packed;
    std::memcpy(&packed, p, 4);
    std::uint64_t x = packed;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & kLowBytes;
}

inline void Gather(std::uint8_t* p, std::uint64_t x) {
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    const auto packed = static_cast<std::uint32_t>(x | (x >> 16));
    std::memcpy(p, &packed, 4);
}

// "Over" with alpha a (0..255) on every channel: (s·a + d·(255 − a) + 127) / 255, rounded to
// nearest exactly ((t + t / 256) / 256 is t / 255 rounded down for these t, with t biased by 128).
inline void Over(std::uint8_t* d, std::uint64_t source, std::uint32_t a) {
    const std::uint64_t t = source * a + Spread(d) * (255 - a) + 0x0080008000800080ull;
    Gather(d, ((t + ((t >> 8) & kLowBytes)) >> 8) & kLowBytes);
}

constexpr std::uint64_t kAlphaField = 0x00FF000000000000ull;

// The tint in 8-bit steps.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool coloured = false;  // r, g or b below 255
    float fr = 1, fg = 1, fb = 1, fa = 1;
};

inline std::uint32_t Times(std::uint32_t x, std::uint32_t y) { return (x * y + 127) / 255; }

template <bool kColoured>
inline void BlendTexel(std::uint8_t* d, const std::uint8_t* s, const Tint& tint) {
    const std::uint32_t a = Times(s[3], tint.a);
    if (a == 0) return;
    if constexpr (!kColoured) {
        if (a == 255) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
            return;
        }
        // The source's alpha field becomes 255: the framebuffer's alpha is blended towards opaque.
        Over(d, (Spread(s) & ~kAlphaField) | kAlphaField, a);
    } else {
        const std::uint8_t c[4] = {static_cast<std::uint8_t>(Times(s[0], tint.r)),
                                   static_cast<std::uint8_t>(Times(s[1], tint.g)),
                                   static_cast<std::uint8_t>(Times(s[2], tint.b)), 255};
        Over(d, Spread(c), a);
    }
}

inline void BlendEffectPixel(std::uint8_t* d, const EffectPixel& p) {
    const auto a = static_cast<std::uint32_t>(Clamp01(p.a) * 255.0f + 0.5f);
    if (a == 0) return;
    auto channel = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    const std::uint8_t c[4] = {channel(p.r), channel(p.g), channel(p.b), 255};
    Over(d, Spread(c), a);
}

// Everything about one quad that stays the same from row to row.
struct Prepared {
    const std::uint8_t* texels = nullptr;
    int imageW = 1, imageH = 1;
    // Texel address = base + fromBottom·rowStride + column·columnStride (flips folded in).
    std::ptrdiff_t base = 0, rowStride = 0, columnStride = 4;
    Linear u, v;            // pixel centre → image coordinates (0..imageW, 0..imageH from the bottom)
    Linear localX, localY;  // pixel centre → quad local units (for effects)
    Tint tint;
    const QuadEffect* effect = nullptr;
    const Material* material = nullptr;
    Vector2 size;
};

const std::uint8_t* TexelAt(const Prepared& q, float u, float v) {
    const int column = std::clamp(static_cast<int>(u), 0, q.imageW - 1);
    const int fromBottom = std::clamp(static_cast<int>(v), 0, q.imageH - 1);
    return q.texels + q.base + fromBottom * q.rowStride + column * q.columnStride;
}

template <bool kColoured>
void BlendRunSampled(const Prepared& q, std::uint8_t* row, int y, Span run) {
    const float ru = q.u.Row(y), rv = q.v.Row(y);
    for (int x = run.x0; x < run.x1; ++x) {
        const float fx = static_cast<float>(x);
        BlendTexel<kColoured>(row + static_cast<std::size_t>(x) * 4, TexelAt(q, ru + q.u.perX * fx, rv + q.v.perX * fx),
                              q.tint);
    }
}

// Not turned: the column of each x comes from a table made once per quad.
template <bool kColoured>
void BlendRunTabled(const Prepared& q, const std::ptrdiff_t* columnOffsets, bool contiguous, int tableX0,
                    std::uint8_t* row, int y, Span run) {
    const float rv = q.v.Row(y);
    const int fromBottom = std::clamp(static_cast<int>(rv), 0, q.imageH - 1);
    const std::uint8_t* texelRow = q.texels + q.base + fromBottom * q.rowStride;
    const std::ptrdiff_t* offsets = columnOffsets - tableX0;
    std::uint8_t* d = row + static_cast<std::size_t>(run.x0) * 4;
    if (!contiguous) {
        for (int x = run.x0; x < run.x1; ++x, d += 4) BlendTexel<kColoured>(d, texelRow + offsets[x], q.tint);
        return;
    }
    // One texel per pixel, left to right: step through the picture's row, skipping clear pairs.
    const std::uint8_t* s = texelRow + offsets[run.x0];
    int n = run.x1 - run.x0;
    for (; n >= 2; n -= 2, s += 8, d += 8) {
        std::uint64_t pair;
        std::memcpy(&pair, s, 8);
        if ((pair & 0xFF000000FF000000ull) == 0) continue;
        BlendTexel<kColoured>(d, s, q.tint);
        BlendTexel<kColoured>(d + 4, s + 4, q.tint);
    }
    if (n) BlendTexel<kColoured>(d, s, q.tint);
}

void BlendRunWithEffect(const Prepared& q, std::vector<EffectPixel>& buffer, std::uint8_t* row, int y, Span run) {
    buffer.resize(static_cast<std::size_t>(run.x1 - run.x0));
    const float ru = q.u.Row(y), rv = q.v.Row(y), rlx = q.localX.Row(y), rly = q.localY.Row(y);
    for (int x = run.x0; x < run.x1; ++x) {
        const float fx = static_cast<float>(x);
        const std::uint8_t* s = TexelAt(q, ru + q.u.perX * fx, rv + q.v.perX * fx);
        EffectPixel& p = buffer[static_cast<std::size_t>(x - run.x0)];
        p.r = s[0] / 255.0f * q.tint.fr;
        p.g = s[1] / 255.0f * q.tint.fg;
        p.b = s[2] / 255.0f * q.tint.fb;
        p.a = s[3] / 255.0f * q.tint.fa;
        p.local = {rlx + q.localX.perX * fx, rly + q.localY.perX * fx};
    }
    (*q.effect)(*q.material, q.size, buffer);
    for (int x = run.x0; x < run.x1; ++x)
        BlendEffectPixel(row + static_cast<std::size_t>(x) * 4, buffer[static_cast<std::size_t>(x - run.x0)]);
}

void DrawQuad(Framebuffer& target, const QuadDraw& quad, bool shortcuts) {
    const int width = target.Width(), height = target.Height();
    const Vector2 size = quad.size;
    if (!(size.x > 0) || !(size.y > 0) || width <= 0 || height <= 0) return;
    Affine2D toLocal;
    if (!quad.toScreen.Invert(toLocal)) return;  // scaled to nothing

    Prepared q;
    q.size = size;
    q.tint.fr = Clamp01(quad.tint.r), q.tint.fg = Clamp01(quad.tint.g), q.tint.fb = Clamp01(quad.tint.b);
    q.tint.fa = Clamp01(quad.tint.a);
    if (q.tint.fa <= 0) return;
    auto step = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    q.tint.r = step(q.tint.fr), q.tint.g = step(q.tint.fg), q.tint.b = step(q.tint.fb), q.tint.a = step(q.tint.fa);
    if (q.tint.a == 0) return;
    q.tint.coloured = q.tint.r < 255 || q.tint.g < 255 || q.tint.b < 255;
    if (quad.material) {
        q.effect = QuadEffects::ForDrawing(quad.material->Effect());
        q.material = quad.material;
    }

    PixelRect area = PixelsAround(quad.toScreen.BoundsOf(size), width, height);
    std::vector<ClipRows> any, all;
    if (!quad.clipsAny.empty()) {
        PixelRect reach;
        for (const QuadClip& clip : quad.clipsAny) {
            const PixelRect r = PixelsAround(clip, width, height);
            if (r.Empty()) continue;
            reach = reach.Union(r);
            any.push_back(RowsOf(clip));
        }
        area = area.Intersect(reach);
    }
    for (const QuadClip& clip : quad.clipsAll) {
        area = area.Intersect(PixelsAround(clip, width, height));
        all.push_back(RowsOf(clip));
    }
    if (area.Empty()) return;

    if (!quad.image.Empty()) {
        q.texels = quad.image.rgba;
        q.imageW = quad.image.width;
        q.imageH = quad.image.height;
    } else {
        q.texels = kWhiteTexel;
    }
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(q.imageW) * 4;
    q.rowStride = quad.flipY ? rowBytes : -rowBytes;
    q.base = quad.flipY ? 0 : (q.imageH - 1) * rowBytes;
    q.columnStride = quad.flipX ? -4 : 4;
    if (quad.flipX) q.base += (q.imageW - 1) * 4;

    // Image coordinates: u = (local x + half width) × image width / width, v likewise from the bottom.
    LinearOf(toLocal, q.localX, q.localY);
    const float toU = static_cast<float>(q.imageW) / size.x, toV = static_cast<float>(q.imageH) / size.y;
    const Vector2 start = toLocal.Apply({0.5f, 0.5f});
    q.u = {(start.x + size.x * 0.5f) * toU, toLocal.axisX.x * toU, toLocal.axisY.x * toU};
    q.v = {(start.y + size.y * 0.5f) * toV, toLocal.axisX.y * toV, toLocal.axisY.y * toV};
    const float imageW = static_cast<float>(q.imageW), imageH = static_cast<float>(q.imageH);

    // Not turned (u follows x alone, v follows y alone): columns from a table.
    const bool tabled = shortcuts && !q.effect && q.u.perY == 0 && q.v.perX == 0;
    std::vector<std::ptrdiff_t> columns;
    bool contiguous = tabled;
    Span across{area.x0, area.x1};
    if (tabled) {
        across = RunWithin(q.u.Row(area.y0), q.u.perX, 0, imageW, area.x0, area.x1);
        columns.resize(static_cast<std::size_t>(area.x1 - area.x0));
        const float ru = q.u.Row(area.y0);
        for (int x = across.x0; x < across.x1; ++x) {
            const int column = std::clamp(static_cast<int>(ru + q.u.perX * static_cast<float>(x)), 0, q.imageW - 1);
            columns[static_cast<std::size_t>(x - area.x0)] = column * q.columnStride;
        }
        for (int x = across.x0 + 1; x < across.x1 && contiguous; ++x)
            contiguous = columns[static_cast<std::size_t>(x - area.x0)] == columns[static_cast<std::size_t>(x - 1 - area.x0)] + 4;
    }

    std::vector<EffectPixel> effectBuffer;
    std::vector<Span> pieces;
    auto drawRun = [&](std::uint8_t* row, int y, Span run) {
        if (run.Empty()) return;
        if (q.effect)
            BlendRunWithEffect(q, effectBuffer, row, y, run);
        else if (tabled)
            q.tint.coloured ? BlendRunTabled<true>(q, columns.data(), contiguous, area.x0, row, y, run)
                            : BlendRunTabled<false>(q, columns.data(), contiguous, area.x0, row, y, run);
        else
            q.tint.coloured ? BlendRunSampled<true>(q, row, y, run) : BlendRunSampled<false>(q, row, y, run);
    };

    for (int y = area.y0; y < area.y1; ++y) {
        Span run;
        if (tabled) {
            run = RunWithin(q.v.Row(y), q.v.perX, 0, imageH, across.x0, across.x1);
        } else {
            run = RunWithin(q.u.Row(y), q.u.perX, 0, imageW, area.x0, area.x1);
            if (!run.Empty()) run = run.Intersect(RunWithin(q.v.Row(y), q.v.perX, 0, imageH, run.x0, run.x1));
        }
        for (const ClipRows& clip : all) {
            if (run.Empty()) break;
            run = run.Intersect(clip.Run(y, run.x0, run.x1));
        }
        if (run.Empty()) continue;
        std::uint8_t* row = target.Row(y);
        if (any.empty()) {
            drawRun(row, y, run);
            continue;
        }
        // Inside any clip: the union of the clips' runs, drawn piece by piece.
        pieces.clear();
        for (const ClipRows& clip : any) {
            const Span piece = clip.Run(y, run.x0, run.x1);
            if (!piece.Empty()) pieces.push_back(piece);
        }
        std::sort(pieces.begin(), pieces.end(), [](Span a, Span b) { return a.x0 < b.x0; });
        Span merged{run.x0, run.x0};
        for (const Span& piece : pieces) {
            if (piece.x0 > merged.x1) {
                drawRun(row, y, merged);
                merged = piece;
            } else {
                merged.x1 = std::max(merged.x1, piece.x1);
            }
        }
        drawRun(row, y, merged);
    }
}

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

bool QuadClip::Contains(int x, int y) const {
    if (!(half.x > 0) || !(half.y > 0)) return false;
    return !RowsOf(*this).Run(y, x, x + 1).Empty();
}

void QuadRaster::Draw(Framebuffer& target, const QuadDraw& quad) { DrawQuad(target, quad, true); }

void QuadRaster::DrawWithoutShortcuts(Framebuffer& target, const QuadDraw& quad) { DrawQuad(target, quad, false); }

}  // namespace tx
