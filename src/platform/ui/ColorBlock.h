#pragma once
// The colours of a selectable's tint transition, multiplied into its target graphic's colour.
//
// Content (a record): "normalColor", "pressedColor", "disabledColor", "colorMultiplier"
// (scales the state colour, default 1), "fadeDuration" (seconds of real time, default 0.1).
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"

namespace tx {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void Reflect(TypeInfo<ColorBlock>& t) {
        t.Field("normalColor", &ColorBlock::normalColor);
        t.Field("pressedColor", &ColorBlock::pressedColor);
        t.Field("disabledColor", &ColorBlock::disabledColor);
        t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
        t.Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

}  // namespace tx
