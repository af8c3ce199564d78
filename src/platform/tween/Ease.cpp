/*
 * Maps progress t in 0..1 to eased progress and converts curve identifiers to and from their
 * names. Evaluate() settles the ends first, then picks a curve by switch: most come from tweeny,
 * while the exponential and elastic ones are computed here. The name table is indexed by the
 * enumerator's value, so enum and table have to keep the same order.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cmath>

namespace tx {
namespace {

using Curves = tweeny::easing;
constexpr float kPi = 3.14159265358979323846f;

// Running from 0 to 1 makes tweeny's interpolated value the eased progress itself.
template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// Exponential curves, written here rather than taken from tweeny: tweeny's leave out the end
// cases, so InExpo(0) is 2^-10 and OutExpo(1) is 1 - 2^-10 instead of 0 and 1.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// InExpo mirrored, 1 - InExpo(1 - t): at t = 0.1 it is already 1 - 2^-1 = 0.5.
float OutExpo(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    // The halves meet at t = 0.5, where both exponents are 0 and both sides give 0.5.
    return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * t);
}

// Elastic curves (period 0.3, 0.45 for in-out), written here: tweeny's jump to the end value
// for t >= 0.999, which cuts InElastic off 0.7 % short of its end.
float InElastic(float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    // The shift s is a quarter period, which puts the sine at -1 when u is 0. The curve thus
    // arrives at exactly 1 as t reaches 1, without a jump. Changing p alone is fine, but s must
    // stay p / 4.
    constexpr float p = 0.3f, s = p / 4;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / p);
}
// InElastic mirrored: it swings past the end early and settles. At t = 0.15 the sine is 1, so the
// value is 1 + 2^-1.5, about 1.35; callers must accept results above 1.
float OutElastic(float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    constexpr float p = 0.3f, s = p / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    constexpr float p = 0.45f, s = p / 4;
    // Maps t to -1..1 so that each half is a scaled elastic curve; at u = 0 both formulas give
    // 0.5.
    const float u = 2.0f * t - 1.0f;
    if (u < 0) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / p);
    return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * 2.0f * kPi / p) + 1.0f;
}

// A name's position is its enumerator's value, so a new curve needs its name at the matching
// index.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};
// Checks only that the last enumerator matches the last name; the order in between has to be kept
// by hand.
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kNames.size());

}  // namespace

// The ends are exact for every curve, whatever its formula gives there. Between them elastic
// curves can leave 0..1.
float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0.0f;  // also NaN
    if (t >= 1) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Run(Curves::sinusoidalIn, t);
        case Ease::OutSine: return Run(Curves::sinusoidalOut, t);
        case Ease::InOutSine: return Run(Curves::sinusoidalInOut, t);
        // Unset is a working default that eases like OutQuad, not an error.
        case Ease::Unset:
        case Ease::OutQuad: return Run(Curves::quadraticOut, t);
        case Ease::InQuad: return Run(Curves::quadraticIn, t);
        case Ease::InOutQuad: return Run(Curves::quadraticInOut, t);
        case Ease::InCubic: return Run(Curves::cubicIn, t);
        case Ease::OutCubic: return Run(Curves::cubicOut, t);
        case Ease::InOutCubic: return Run(Curves::cubicInOut, t);
        case Ease::InQuart: return Run(Curves::quarticIn, t);
        case Ease::OutQuart: return Run(Curves::quarticOut, t);
        case Ease::InOutQuart: return Run(Curves::quarticInOut, t);
        case Ease::InQuint: return Run(Curves::quinticIn, t);
        case Ease::OutQuint: return Run(Curves::quinticOut, t);
        case Ease::InOutQuint: return Run(Curves::quinticInOut, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return Run(Curves::circularIn, t);
        case Ease::OutCirc: return Run(Curves::circularOut, t);
        case Ease::InOutCirc: return Run(Curves::circularInOut, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return Run(Curves::backIn, t);
        case Ease::OutBack: return Run(Curves::backOut, t);
        case Ease::InOutBack: return Run(Curves::backInOut, t);
        case Ease::InBounce: return Run(Curves::bounceIn, t);
        case Ease::OutBounce: return Run(Curves::bounceOut, t);
        case Ease::InOutBounce: return Run(Curves::bounceInOut, t);
    }
    // Reached only for a value that has no case above; it then moves linearly.
    return t;
}

// The match is exact and case-sensitive. "Unset" is accepted like the other names, and an empty
// string gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

// "Unknown" is not in the table, so EaseFromName() does not turn it back into a curve. The views
// point at string literals and stay valid.
std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace tx
