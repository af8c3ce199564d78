#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace tx {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;  // worked out by hand from the standard curve formulas
};

// Points of each curve family, from the standard formulas (back: s = 1.70158, elastic: period 0.3).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},  // 1 - sqrt(0.75)
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 sin(-23pi/6)
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.9995f, 0.99648f},  // still short of 1 just before the end
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.2f, 0.3025f},  // 7.5625 t^2
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Unset, 0.5f, 0.75f},  // the default, OutQuad
};

TEST(Ease, CurvesMatchTheStandardFormulas) {
    for (const EasePoint& p : kPoints) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-5f) << EaseName(p.ease) << " at t = " << p.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease) << " clamps below 0";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << EaseName(ease) << " clamps above 1";
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f) << EaseName(ease) << " with NaN";
    }
}

TEST(Ease, CurvesAreContinuousNearTheirEnds) {
    // The ends are pinned to 0 and 1, so a curve whose own formula misses them shows as a jump
    // next to the end. (Circ's square root is the steepest: 0.0045 away at 1e-5.)
    for (int i = 1; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.005f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.005f) << EaseName(ease);
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto parsed = EaseFromName(EaseName(ease));
        ASSERT_TRUE(parsed.has_value()) << EaseName(ease);
        EXPECT_EQ(*parsed, ease);
    }
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
}

TEST(Ease, UnknownNamesGiveNoEase) {
    for (const char* name : {"", "outquad", "OutQuad ", "EaseOutQuad", "Flash", "InOutBounces"}) {
        EXPECT_FALSE(EaseFromName(name).has_value()) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace tx
