/*
 * Fits an object to the screen's aspect ratio by blending two authored layouts. Awake calls Adapt,
 * which asks FindBlend for the two neighbouring entries and a weight, then applies that one weight
 * to the transform, the rectangle and any layout group. A flag makes this happen once per
 * component, so later changes to the screen or the list have no effect.
 */
#include "widgets/AdaptationTool.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Interpolated and rounded half to even: 2.5 → 2, 3.5 → 4.
int LerpPadding(int a, int b, float t) {
    // Computed in double so that b - a cannot overflow an int. Because floor rounds down, the
    // fraction stays in 0..1 for negative values too: -2.5 gives -3 and 0.5, and the odd -3 moves
    // up to -2.
    const double v = a + (static_cast<double>(b) - a) * t;
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction < 0.5) return static_cast<int>(lower);
    if (fraction > 0.5) return static_cast<int>(lower + 1);
    return static_cast<int>(std::fmod(lower, 2.0) == 0 ? lower : lower + 1);
}

}  // namespace

// All the work is done in Awake, so per-frame updates are not needed.
AdaptationTool::AdaptationTool() { SetReceivesUpdates(false); }

void AdaptationTool::Awake() { Adapt(); }

// The list needs no sorting. With ratios 1.5 and 2.0, a screen of 1.75 gives t = 0.5. The result
// points into the list, so it is valid only while the list is unchanged.
bool AdaptationTool::FindBlend(const std::vector<AdaptionData>& list, float ratio, Blend& out) {
    out = {};
    for (const AdaptionData& entry : list) {
        // An exact match passes both tests and becomes lower and upper at once, which leads to t =
        // 0.
        if (entry.targetRatio <= ratio && (!out.lower || entry.targetRatio > out.lower->targetRatio))
            out.lower = &entry;
        if (entry.targetRatio >= ratio && (!out.upper || entry.targetRatio < out.upper->targetRatio))
            out.upper = &entry;
    }
    // Outside the authored range one side is missing: for 1.2 against 1.5 and 2.0 only the upper
    // entry exists, so it is used unblended rather than extrapolated.
    if (!out.lower) out.lower = out.upper;
    if (!out.upper) out.upper = out.lower;
    if (!out.lower) return false;
    if (out.lower->targetRatio == out.upper->targetRatio) {
        out.t = 0;
    } else {
        out.t = std::clamp((ratio - out.lower->targetRatio) / (out.upper->targetRatio - out.lower->targetRatio), 0.0f,
                           1.0f);
    }
    return true;
}

void AdaptationTool::Adapt() {
    if (adapted_) return;
    // Set before the list is checked, so a component whose list is empty now also counts as
    // adapted.
    adapted_ = true;
    if (adaptionDataList.empty()) return;
    const Screen& screen = Screen::Get();
    // A portrait screen of 1080 by 1920 gives about 1.78; landscape shapes are below 1.
    const float ratio = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    Blend blend;
    if (!FindBlend(adaptionDataList, ratio, blend)) return;
    const AdaptionData& a = *blend.lower;
    const AdaptionData& b = *blend.upper;
    const float t = blend.t;

    Transform* transform = GetTransform();
    transform->SetLocalScale(Vector3::Lerp(a.targetScale, b.targetScale, t));
    transform->SetLocalPosition(Vector3::Lerp(a.targetLocalPos, b.targetLocalPos, t));

    if (auto* rect = GetComponent<RectTransform>()) {
        const Vector2 size = Vector2::Lerp(a.rectSize, b.rectSize, t);
        // Axis 0 is the width and axis 1 the height.
        rect->SetSizeWithCurrentAnchors(0, size.x);
        rect->SetSizeWithCurrentAnchors(1, size.y);
    }

    auto* line = GetComponent<HorizontalOrVerticalLayoutGroup>();
    auto* grid = GetComponent<GridLayoutGroup>();
    // If both kinds are present, the horizontal or vertical group is the one that gets the
    // padding.
    LayoutGroup* group = line ? static_cast<LayoutGroup*>(line) : grid;
    if (!group) return;
    RectOffset padding;
    padding.top = LerpPadding(a.padding.top, b.padding.top, t);
    padding.bottom = LerpPadding(a.padding.bottom, b.padding.bottom, t);
    padding.left = LerpPadding(a.padding.left, b.padding.left, t);
    padding.right = LerpPadding(a.padding.right, b.padding.right, t);
    group->SetPadding(padding);
    if (line) line->SetSpacing(Lerp(a.spacing, b.spacing, t));
    if (grid) grid->SetSpacing(Vector2::Lerp(a.spacing_v2, b.spacing_v2, t));
}

void AdaptationTool::Reflect(TypeInfo<AdaptationTool>& t) {
    t.Field("adaptionDataList", &AdaptationTool::adaptionDataList);
}

}  // namespace tx
