#pragma once
// Easing curves for tweens: the standard in/out/in-out families, evaluated on 0..1.
// Content names eases by text ("Linear", "OutBack", "InOutSine" …); EaseFromName parses them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tx {

enum class Ease : std::uint8_t {
    Unset,  // the library default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween uses when none (or Unset) is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for time fraction t. t is clamped to 0..1, and every curve gives exactly
// 0 at t = 0 and 1 at t = 1 (Elastic and Back overshoot in between).
float Evaluate(Ease ease, float t);

// "Linear", "InSine", … "InOutBounce" (and "Unset"), exactly as the enumerators are spelled.
// Unknown text gives no value; the caller reports it with its own context (file, field).
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tx
