/*
 * Lists the content keys of one layout entry, which AdaptationTool reads when it blends.
 */
#include "widgets/AdaptionData.h"

namespace tx {

void AdaptionData::Reflect(TypeInfo<AdaptionData>& t) {
    t.Field("targetRatio", &AdaptionData::targetRatio);
    t.Field("targetScale", &AdaptionData::targetScale);
    t.Field("targetLocalPos", &AdaptionData::targetLocalPos);
    t.Field("rectSize", &AdaptionData::rectSize);
    // AdaptationTool::Adapt does not read these three flags, so changing them leaves the resulting
    // layout as it was.
    t.Field("adaptHorizontalLayoutGroup", &AdaptionData::adaptHorizontalLayoutGroup);
    t.Field("adaptVerticalLayoutGroup", &AdaptionData::adaptVerticalLayoutGroup);
    t.Field("adaptGridLayoutGroup", &AdaptionData::adaptGridLayoutGroup);
    t.Field("spacing", &AdaptionData::spacing);
    t.Field("spacing_v2", &AdaptionData::spacing_v2);
    t.Field("padding", &AdaptionData::padding);
}

}  // namespace tx
