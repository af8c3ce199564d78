#include "platform/render/QuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Pixels are blended four at a time: 16 bytes, each channel widened to a 16-bit lane for the
// arithmetic (every sum below stays under 2^16). On x86 that is written in SSE2 instructions;
// elsewhere the compiler maps these vectors to NEON or to plain integers. Both give the same
// results.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));
using Floats4 = float __attribute__((vector_size(16)));

// Over(s, d, tint), two pixels in 16-bit lanes: the texel times the tint, each channel rounded to
// nearest ((s·t + 127) / 255), then "over" the destination with that alpha a:
// (c·a + d·(255 − a) + 127) / 255, where the colour's alpha is 255 so the framebuffer's alpha is
// blended towards opaque. With a = 0 this leaves d as it is, with a = 255 it gives c.
//
// Blend4(d, s, tint), four pixels at d: texels s (RGBA, straight alpha) tinted by `tint` (r, g,
// b, a twice, in 8-bit steps) and blended over them; kTinted false: the tint is white and opaque.

#ifdef __SSE2__
// The same arithmetic in SSE2 instructions (x86 is little-endian: a texel's alpha is the top
// byte of its 32-bit word).

// x / 255 rounded to nearest, for x in 0..255·255: with t = x + 128, (t + t / 256) / 256, which
// is the high half of t · 257.
inline __m128i Div255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

template <bool kTinted>
inline __m128i Over(__m128i s, __m128i d, __m128i tint) {
    if constexpr (kTinted) s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i c = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s), opaque);
    return Div255(_mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

template <bool kTinted>
inline void Blend4(std::uint8_t* d, Bytes16 texels, Words8 tintWords) {
    const __m128i s = reinterpret_cast<__m128i>(texels), zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;  // four clear texels change nothing
    if constexpr (!kTinted) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            return;
        }
    }
    const __m128i tint = reinterpret_cast<__m128i>(tintWords);
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i low = Over<kTinted>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dest, zero), tint);
    const __m128i high = Over<kTinted>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dest, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
}
#else
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
constexpr Bytes16 kAlphaBytes = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

inline Words8 LowPixels(Bytes16 v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7), Words8);
}
inline Words8 HighPixels(Bytes16 v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15), Words8);
}
inline Bytes16 Join(Words8 low, Words8 high) {
    const Bytes8 a = __builtin_convertvector(low, Bytes8), b = __builtin_convertvector(high, Bytes8);
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// x / 255 rounded to nearest, for x in 0..255·255: with t = x + 128, (t + t / 256) / 256.
inline Words8 Div255(Words8 x) {
    const Words8 t = x + 128;
    return (t + (t >> 8)) >> 8;
}

template <bool kTinted>
inline Words8 Over(Words8 s, Words8 d, Words8 tint) {
    if constexpr (kTinted) s = Div255(s * tint);
    const Words8 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    constexpr Words8 kColour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    constexpr Words8 kOpaque = {0, 0, 0, 255, 0, 0, 0, 255};
    const Words8 c = (s & kColour) | kOpaque;
    return Div255(c * a + d * (255 - a));
}

template <bool kTinted>
inline void Blend4(std::uint8_t* d, Bytes16 s, Words8 tint) {
    const Bytes16 alpha = s & kAlphaBytes;
    std::uint64_t halves[2], opaque;
    std::memcpy(halves, &alpha, 16);
    if ((halves[0] | halves[1]) == 0) return;  // four clear texels change nothing
    if constexpr (!kTinted) {
        std::memcpy(&opaque, &kAlphaBytes, 8);
        if (halves[0] == opaque && halves[1] == opaque) {
            std::memcpy(d, &s, 16);
            return;
        }
    }
    Bytes16 dest;
    std::memcpy(&dest, d, 16);
    const Bytes16 out = Join(Over<kTinted>(LowPixels(s), LowPixels(dest), tint),
                             Over<kTinted>(HighPixels(s), HighPixels(dest), tint));
    std::memcpy(d, &out, 16);
}

#endif

// Blends the pixels [run.x0, run.x1) of a row; fetch(x, n) gives the texels of pixels x ..
// x + n − 1 (n ≤ 4) in the first n lanes and clear texels in the rest.
template <bool kTinted, class Fetch>
void BlendRun(std::uint8_t* row, Span run, Words8 tint, const Fetch& fetch) {
    std::uint8_t* d = row + static_cast<std::size_t>(run.x0) * 4;
    int x = run.x0;
    for (; run.x1 - x >= 4; x += 4, d += 16) Blend4<kTinted>(d, fetch(x, 4), tint);
    if (const int n = run.x1 - x; n > 0) {
        // Pixel by pixel: copies of a varying length would be calls.
        std::uint8_t tail[16] = {};
        for (int i = 0; i < n; ++i) std::memcpy(tail + i * 4, d + i * 4, 4);
        Blend4<kTinted>(tail, fetch(x, n), tint);
        for (int i = 0; i < n; ++i) std::memcpy(d + i * 4, tail + i * 4, 4);
    }
}

// The texels at `at[0..n)`, clear past n (built in registers: four narrow stores read back as one
// wide load would stall).
inline Bytes16 Gather(const std::uint8_t* const* at, int n) {
    auto texel = [&](int i) {
        std::uint32_t v = 0;
        if (i < n) std::memcpy(&v, at[i], 4);
        return v;
    };
    using Texels4 = std::uint32_t __attribute__((vector_size(16)));
    return reinterpret_cast<Bytes16>(Texels4{texel(0), texel(1), texel(2), texel(3)});
}

// The n texels from p on, clear past n.
inline Bytes16 Consecutive(const std::uint8_t* p, int n) {
    if (n == 4) {
        Bytes16 v;
        std::memcpy(&v, p, 16);
        return v;
    }
    const std::uint8_t* at[4];
    for (int i = 0; i < 4; ++i) at[i] = p + (i < n ? i * 4 : 0);
    return Gather(at, n);
}

// The tint in 8-bit steps.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    float fr = 1, fg = 1, fb = 1, fa = 1;
    bool Tinted() const { return r < 255 || g < 255 || b < 255 || a < 255; }
    Words8 Lanes() const {
        const auto w = [](std::uint32_t v) { return static_cast<std::uint16_t>(v); };
        return Words8{w(r), w(g), w(b), w(a), w(r), w(g), w(b), w(a)};
    }
};

template <class Fetch>
void BlendRunTinted(const Tint& tint, std::uint8_t* row, Span run, const Fetch& fetch) {
    if (tint.Tinted())
        BlendRun<true>(row, run, tint.Lanes(), fetch);
    else
        BlendRun<false>(row, run, tint.Lanes(), fetch);
}

// Texels picked one by one are fetched for a stretch of the run first and then blended from
// there: each of the two loops is short enough for the processor to overlap many steps of it,
// which one loop doing both is not.
template <class Fetch>
void BlendRunBuffered(const Tint& tint, std::uint8_t* row, Span run, const Fetch& fetch) {
    constexpr int kStretch = 64;
    alignas(16) std::uint8_t texels[kStretch * 4];
    for (int x0 = run.x0; x0 < run.x1; x0 += kStretch) {
        const int x1 = std::min(run.x1, x0 + kStretch);
        int x = x0;
        for (; x1 - x >= 4; x += 4) {
            const Bytes16 four = fetch(x, 4);
            std::memcpy(texels + (x - x0) * 4, &four, 16);
        }
        if (x < x1) {
            const Bytes16 last = fetch(x, x1 - x);
            std::memcpy(texels + (x - x0) * 4, &last, 16);
        }
        BlendRunTinted(tint, row, {x0, x1}, [&](int at, int) {
            Bytes16 four;
            std::memcpy(&four, texels + (at - x0) * 4, 16);
            return four;
        });
    }
}

// The same for texels found by their number in the picture (row from the top · width + column),
// numbersAt(x) giving those of pixels x .. x + 3 (all inside the picture, even past the run).
template <class NumbersAt>
void BlendRunNumbered(const Tint& tint, const std::uint8_t* texels, std::uint8_t* row, Span run,
                      const NumbersAt& numbersAt) {
    constexpr int kStretch = 64;
    alignas(16) std::uint32_t numbers[kStretch];
    for (int x0 = run.x0; x0 < run.x1; x0 += kStretch) {
        const int x1 = std::min(run.x1, x0 + kStretch);
        for (int x = x0; x < x1; x += 4) {
            const Ints4 four = numbersAt(x);
            std::memcpy(numbers + (x - x0), &four, 16);
        }
        BlendRunTinted(tint, row, {x0, x1}, [&](int x, int n) {
            const std::uint32_t* number = numbers + (x - x0);
            const std::uint8_t* at[4];
            for (int k = 0; k < 4; ++k) at[k] = texels + static_cast<std::size_t>(number[k]) * 4;
            return Gather(at, n);
        });
    }
}

// Everything about one quad that stays the same from row to row.
struct Prepared {
    const std::uint8_t* texels = nullptr;
    int imageW = 1, imageH = 1;
    // Texel address = base + fromBottom·rowStride + column·columnStride (flips folded in).
    std::ptrdiff_t base = 0, rowStride = 0, columnStride = 4;
    // Or, when the picture has fewer than 2^31 texels, texel number = row from the top · imageW
    // + column in memory, where row from the top = (fromBottom xor rowFlip) + rowFlipAdd and
    // column in memory = (column xor columnFlip) + columnFlipAdd.
    bool indexFits = false;
    std::int32_t rowFlip = 0, rowFlipAdd = 0, columnFlip = 0, columnFlipAdd = 0;
    Linear u, v;            // pixel centre → image coordinates (0..imageW, 0..imageH from the bottom)
    Linear localX, localY;  // pixel centre → quad local units (for effects)
    Tint tint;
    const QuadEffect* effect = nullptr;
    const Material* material = nullptr;
    Vector2 size;

    const std::uint8_t* Texel(std::ptrdiff_t fromBottom, std::ptrdiff_t column) const {
        return texels + base + fromBottom * rowStride + column * columnStride;
    }
};

// The texel column and row (from the bottom) of four neighbouring pixels x .. x + 3 of row y:
// (int) of the image coordinate at the pixel centre, clamped to the picture. Every path picks
// its texels through this, so they agree at texel boundaries.
struct RowSampler {
    Floats4 u, perU, v, perV, lastColumn, lastRow;

    RowSampler(const Prepared& q, int y) {
        const Floats4 zero = {};
        u = q.u.Row(y) + zero, perU = q.u.perX + zero;
        v = q.v.Row(y) + zero, perV = q.v.perX + zero;
        lastColumn = static_cast<float>(q.imageW - 1) + zero;
        lastRow = static_cast<float>(q.imageH - 1) + zero;
    }
    static Ints4 Clamped(Floats4 value, Floats4 last) {
        const Floats4 zero = {};
        value = value > zero ? value : zero;  // also NaN
        value = value < last ? value : last;
        return __builtin_convertvector(value, Ints4);
    }
    void At(int x, Ints4& column, Ints4& fromBottom) const {
        const Floats4 fx = __builtin_convertvector((Ints4{0, 1, 2, 3} + x), Floats4);
        column = Clamped(u + perU * fx, lastColumn);
        fromBottom = Clamped(v + perV * fx, lastRow);
    }
};

void BlendRunSampled(const Prepared& q, std::uint8_t* row, int y, Span run) {
    // Values copied out of q: the framebuffer's bytes may alias anything, so fields read through
    // q would be read again after every store.
#ifdef __SSE2__
    if (q.imageW <= 32767 && q.imageH <= 32767) {
        // RowSampler::At in SSE2, with the texel's number as column·columnStep + fromBottom·rowStep
        // + base in one multiply-add of 16-bit pairs.
        const __m128 u = _mm_set1_ps(q.u.Row(y)), perU = _mm_set1_ps(q.u.perX);
        const __m128 v = _mm_set1_ps(q.v.Row(y)), perV = _mm_set1_ps(q.v.perX);
        const __m128 lastColumn = _mm_set1_ps(static_cast<float>(q.imageW - 1));
        const __m128 lastRow = _mm_set1_ps(static_cast<float>(q.imageH - 1));
        const auto columnStep = static_cast<std::uint16_t>(q.columnStride / 4);
        const auto rowStep = static_cast<std::uint16_t>(q.rowStride / 4);
        const __m128i steps = _mm_set1_epi32(static_cast<int>(std::uint32_t{rowStep} << 16 | columnStep));
        const __m128i base = _mm_set1_epi32(static_cast<int>(q.base / 4));
        BlendRunNumbered(q.tint, q.texels, row, run, [=](int x) {
            const __m128 zero = _mm_setzero_ps();
            const __m128 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3)));
            // max(value, 0) is 0 for NaN too.
            const __m128i column = _mm_cvttps_epi32(
                _mm_min_ps(_mm_max_ps(_mm_add_ps(u, _mm_mul_ps(perU, fx)), zero), lastColumn));
            const __m128i fromBottom = _mm_cvttps_epi32(
                _mm_min_ps(_mm_max_ps(_mm_add_ps(v, _mm_mul_ps(perV, fx)), zero), lastRow));
            const __m128i pairs = _mm_or_si128(column, _mm_slli_epi32(fromBottom, 16));
            return reinterpret_cast<Ints4>(_mm_add_epi32(_mm_madd_epi16(pairs, steps), base));
        });
        return;
    }
#endif
    const RowSampler sampler(q, y);
    if (!q.indexFits) {
        BlendRunBuffered(q.tint, row, run, [&](int x, int n) {
            Ints4 column, fromBottom;
            sampler.At(x, column, fromBottom);
            const std::uint8_t* at[4];
            for (int i = 0; i < 4; ++i) at[i] = q.Texel(fromBottom[i], column[i]);
            return Gather(at, n);
        });
        return;
    }
    // Flips folded in: a flipped column is (w − 1) − c = (c xor −1) + w, likewise a row counted
    // from the top.
    const Ints4 zero = {};
    const Ints4 rowFlip = q.rowFlip + zero, rowFlipAdd = q.rowFlipAdd + zero, imageW = q.imageW + zero;
    const Ints4 columnFlip = q.columnFlip + zero, columnFlipAdd = q.columnFlipAdd + zero;
    BlendRunNumbered(q.tint, q.texels, row, run, [=](int x) {
        Ints4 column, fromBottom;
        sampler.At(x, column, fromBottom);
        return ((fromBottom ^ rowFlip) + rowFlipAdd) * imageW + (column ^ columnFlip) + columnFlipAdd;
    });
}

// Not turned: the column of each x comes from a table made once per quad.
void BlendRunTabled(const Prepared& q, const std::ptrdiff_t* columnOffsets, bool contiguous, int tableX0,
                    std::uint8_t* row, int y, Span run) {
    Ints4 unusedColumn, fromBottom;
    RowSampler(q, y).At(run.x0, unusedColumn, fromBottom);
    const std::uint8_t* texelRow = q.Texel(fromBottom[0], 0);
    const std::ptrdiff_t* offsets = columnOffsets - tableX0;
    if (contiguous) {
        // One texel per pixel, left to right: straight through the picture's row.
        const std::uint8_t* first = texelRow + offsets[run.x0];
        BlendRunTinted(q.tint, row, run, [&](int x, int n) {
            return Consecutive(first + static_cast<std::ptrdiff_t>(x - run.x0) * 4, n);
        });
        return;
    }
    BlendRunBuffered(q.tint, row, run, [&](int x, int n) {
        const std::uint8_t* at[4];
        for (int i = 0; i < n; ++i) at[i] = texelRow + offsets[x + i];
        return Gather(at, n);
    });
}

void BlendRunWithEffect(const Prepared& q, std::vector<EffectPixel>& buffer, std::vector<std::uint8_t>& colours,
                        std::uint8_t* row, int y, Span run) {
    const auto count = static_cast<std::size_t>(run.x1 - run.x0);
    buffer.resize(count);
    const RowSampler sampler(q, y);
    const float rlx = q.localX.Row(y), rly = q.localY.Row(y);
    for (int x = run.x0; x < run.x1; x += 4) {
        Ints4 column, fromBottom;
        sampler.At(x, column, fromBottom);
        for (int i = 0; i < 4 && x + i < run.x1; ++i) {
            const std::uint8_t* s = q.Texel(fromBottom[i], column[i]);
            const float fx = static_cast<float>(x + i);
            EffectPixel& p = buffer[static_cast<std::size_t>(x + i - run.x0)];
            p.r = s[0] / 255.0f * q.tint.fr;
            p.g = s[1] / 255.0f * q.tint.fg;
            p.b = s[2] / 255.0f * q.tint.fb;
            p.a = s[3] / 255.0f * q.tint.fa;
            p.local = {rlx + q.localX.perX * fx, rly + q.localY.perX * fx};
        }
    }
    (*q.effect)(*q.material, q.size, buffer);
    // The effect's colours in 8-bit steps, blended as untinted texels.
    colours.resize(count * 4);
    auto channel = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < count; ++i) {
        const EffectPixel& p = buffer[i];
        std::uint8_t* c = colours.data() + i * 4;
        c[0] = channel(p.r), c[1] = channel(p.g), c[2] = channel(p.b), c[3] = channel(p.a);
    }
    const std::uint8_t* first = colours.data();
    BlendRun<false>(row, run, Words8{255, 255, 255, 255, 255, 255, 255, 255},
                    [&](int x, int n) { return Consecutive(first + static_cast<std::ptrdiff_t>(x - run.x0) * 4, n); });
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
    q.indexFits = static_cast<std::int64_t>(q.imageW) * q.imageH <= INT32_MAX;
    q.rowFlip = quad.flipY ? 0 : -1, q.rowFlipAdd = quad.flipY ? 0 : q.imageH;
    q.columnFlip = quad.flipX ? -1 : 0, q.columnFlipAdd = quad.flipX ? q.imageW : 0;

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
        const RowSampler sampler(q, area.y0);
        for (int x = across.x0; x < across.x1; x += 4) {
            Ints4 column, unusedRow;
            sampler.At(x, column, unusedRow);
            for (int i = 0; i < 4 && x + i < across.x1; ++i)
                columns[static_cast<std::size_t>(x + i - area.x0)] = column[i] * q.columnStride;
        }
        for (int x = across.x0 + 1; x < across.x1 && contiguous; ++x)
            contiguous = columns[static_cast<std::size_t>(x - area.x0)] ==
                         columns[static_cast<std::size_t>(x - 1 - area.x0)] + 4;
    }

    std::vector<EffectPixel> effectBuffer;
    std::vector<std::uint8_t> effectColours;
    std::vector<Span> pieces;
    auto drawRun = [&](std::uint8_t* row, int y, Span run) {
        if (run.Empty()) return;
        if (q.effect)
            BlendRunWithEffect(q, effectBuffer, effectColours, row, y, run);
        else if (tabled)
            BlendRunTabled(q, columns.data(), contiguous, area.x0, row, y, run);
        else
            BlendRunSampled(q, row, y, run);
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
