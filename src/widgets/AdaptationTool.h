#pragma once
// Adapts an object to the screen's shape once, when it is created: between the two entries
// of `adaptionDataList` whose aspect ratios (height / width) enclose the screen's, it
// interpolates local scale, local position, the rectangle's size and a layout group's
// padding and spacing.
//
// The lower entry is the one with the largest ratio not above the screen's, the upper one the
// one with the smallest ratio not below it (the first in list order among equal ratios); with
// only one of them found, it stands for both. t = (ratio − lower) / (upper − lower), clamped
// to 0..1 (0 when both ratios are equal). Padding values are rounded half to even (2.5 → 2,
// 3.5 → 4). A horizontal or vertical layout group takes `spacing`, a grid `spacing_v2`.
//
// Content: "adaptionDataList" (AdaptionData records).
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "widgets/AdaptionData.h"

namespace tx {

class AdaptationTool : public Component {
public:
    AdaptationTool();

    std::vector<AdaptionData> adaptionDataList;

    // The entries and the blend for a screen of this aspect ratio; false with an empty list.
    struct Blend {
        const AdaptionData* lower = nullptr;
        const AdaptionData* upper = nullptr;
        float t = 0;
    };
    static bool FindBlend(const std::vector<AdaptionData>& list, float ratio, Blend& out);

    // Applies the list for the current screen (done once when the component is created).
    void Adapt();
    bool Adapted() const { return adapted_; }

    static void Reflect(TypeInfo<AdaptationTool>& t);

protected:
    void Awake() override;

private:
    bool adapted_ = false;
};

}  // namespace tx
