#pragma once
// One screen shape an AdaptationTool was tuned for: at aspect ratio `targetRatio` (screen
// height / width) the object gets this scale, local position and rectangle size, and a
// layout group on it this spacing and padding. The three adapt… flags are notes for whoever
// authors the data; the kind of layout group on the object decides what is set.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectOffset.h"

namespace tx {

struct AdaptionData {
    float targetRatio = 0;
    Vector3 targetScale{1, 1, 1};
    Vector3 targetLocalPos{};
    Vector2 rectSize{};
    bool adaptHorizontalLayoutGroup = false;
    bool adaptVerticalLayoutGroup = false;
    bool adaptGridLayoutGroup = false;
    float spacing = 0;
    Vector2 spacing_v2{};
    RectOffset padding;

    static void Reflect(TypeInfo<AdaptionData>& t);
};

}  // namespace tx
