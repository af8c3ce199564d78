/*
 * Stacks children along one axis and aligns them across it; `isVertical` picks the stacking axis,
 * so rows and columns share this code. For each axis CalcAlongAxis first totals the children's
 * sizes, then SetChildrenAlongAxis divides the rectangle by those totals. Both take their figures
 * from ChildSizes and must see the same children and settings, or the slots no longer add up to
 * the rectangle.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Reverses a local list only; the order of the children in the hierarchy is unchanged.
std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() {
    std::vector<RectTransform*> children = CollectChildren();
    if (reverseArrangement_) std::reverse(children.begin(), children.end());
    return children;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis,
                                                                                   bool controlSize, bool forceExpand) {
    Sizes s{};
    // An uncontrolled child counts with its current size as both minimum and preferred, so its
    // slot cannot shrink below it.
    if (!controlSize) {
        s.min = AxisOf(child.Size(), axis);
        s.preferred = s.min;
        s.flexible = 0;
    } else {
        const float own = ChildOwnSize(child, axis);
        s.min = LayoutElement::MinSizeOf(child, axis);
        s.preferred = LayoutElement::PreferredSizeOf(child, axis, own);
        s.flexible = LayoutElement::FlexibleSizeOf(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while their own size stays.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    // True when `axis` lies across the stacking direction: the width of a column or the height of
    // a row.
    const bool alongOtherAxis = isVertical != (axis == 1);

    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const std::vector<RectTransform*> children = OrderedChildren();
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis, controlSize, forceExpand);
        if (alongOtherAxis) {
            // Across the stack the largest child decides, so the totals are maxima and not sums.
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a spacing after each child, one too many. Preferred sizes 50 and 70 with
    // spacing 10 and padding 20 total 150.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, so that the interpolation in SetChildrenAlongAxis never
    // divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rect = Rect();
    if (!rect) return;
    const float size = AxisOf(rect->Size(), axis);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*> children = OrderedChildren();

    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis, controlSize, forceExpand);
            const float upper = s.flexible > 0 ? size : s.preferred;
            // A flexible child fills the padded size, and another stops at its preferred size; the
            // minimum wins over both, even if the child then reaches into the padding. With size
            // 200, padding 20 and preferred 80, the slot is 180 when flexible, else 80.
            const float required = std::max(s.min, std::min(innerSize, upper));
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is shifted inside its slot: 80 in a slot of 180 at
                // alignment 0.5 moves by 50.
                const float offsetInCell = (required - AxisOf(child->Size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    // Totals include the padding, so they compare directly with the full size. A surplus of 150
    // with flexibilities 1 and 2 gives a multiplier of 50, hence 50 and 100 extra.
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        if (TotalFlexibleSize(axis) == 0)
            pos = StartOffset(axis, TotalPreferredSize(axis) - padding);
        else
            flexibleMultiplier = surplus / TotalFlexibleSize(axis);
    }
    // Where between minimum (0) and preferred (1) the children end up: totals of 100 and 200 in a
    // size of 150 give 0.5. Equal totals skip the division by zero, and below the minimum total
    // the children keep their minimum and overflow.
    float minMaxLerp = 0;
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)), 0.0f,
                                1.0f);

    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis, controlSize, forceExpand);
        // The two adjustments do not compete: the multiplier is above 0 only when the rectangle
        // exceeds the preferred total, and the interpolation has then reached the preferred size.
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->Size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child keeps the
        // share it was given.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeInfo<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
    t.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement_);
}

}  // namespace tx
