#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart, inside the
// padding.
//
// Along the main axis each child gets its preferred size (between minimum and preferred when
// the rectangle is too small); space left over goes to flexible children in proportion to
// their flexibility, or, with none, the row is placed by the child alignment. Across the
// main axis a child takes the padded size when flexible, else its preferred size, and is
// aligned within it. "Control child size" off: the group leaves the child's size alone and
// only places it (centred in its slot as the alignment says). "Force expand" makes every child
// at least flexible 1 on that axis. "Reverse arrangement" places the last child first.
//
// Content: "spacing", "childControlWidth", "childControlHeight", "childForceExpandWidth",
// "childForceExpandHeight", "reverseArrangement" (plus the LayoutGroup fields).
#include "platform/ui/LayoutGroup.h"

namespace tx {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { SetProperty(childControlWidth_, v); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { SetProperty(childControlHeight_, v); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { SetProperty(childForceExpandWidth_, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { SetProperty(childForceExpandHeight_, v); }
    bool ReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { SetProperty(reverseArrangement_, v); }

    static void Reflect(TypeInfo<HorizontalOrVerticalLayoutGroup>& t);

protected:
    // Along which axis the children are stacked is decided by `isVertical`.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand);
    std::vector<RectTransform*> OrderedChildren();

    float spacing_ = 0;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool reverseArrangement_ = false;
};

}  // namespace tx
