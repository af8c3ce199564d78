#pragma once
// Base of the components that place the children of their RectTransform.
//
// The children taking part are the direct children with a RectTransform that are active in
// the hierarchy and carry no enabled LayoutElement with ignoreLayout, in sibling order.
// A placed child gets its anchors at the parent's upper-left corner (0, 1) — its size is then
// its sizeDelta — and its anchored position from the slot it was given; its pivot is kept.
//
// Layout runs in two passes per axis, width first: every group computes its minimum,
// preferred and flexible sizes from its children (children before parents), then every
// group places its children (parents before children). LayoutRebuilder drives it: changes of
// a group's settings mark it for rebuild, and the rebuilder also notices added, removed,
// switched or resized children by itself.
//
// Content: "padding" (RectOffset), "childAlignment".
#include <unordered_map>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectOffset.h"

namespace tx {

class RectTransform;

// Where children sit inside the padded rectangle when they do not fill it.
enum class ChildAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class LayoutGroup : public Component, public LayoutSizeSource {
public:
    LayoutGroup();

    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    ChildAlignment GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(ChildAlignment alignment);

    // Results of the last CalculateLayoutInput along each axis.
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }

    // The two passes (see above); LayoutRebuilder calls them in order.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    // The children taking part, in order.
    std::vector<RectTransform*> RectChildren() const;
    RectTransform* Rect() const;

    // Asks for a rebuild of the layout this group belongs to.
    void MarkDirty();

    static void Reflect(TypeInfo<LayoutGroup>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    // 0, 0.5 or 1 along the axis (for the vertical axis 0 is the top).
    float AlignmentOnAxis(int axis) const;
    // Distance from the upper-left padded edge where content of `requiredSpace` (without
    // padding) starts, following the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    // Places `child` along one axis: `pos` from the parent's left (axis 0) or top (axis 1)
    // edge; with a size the child is also resized along the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // The child's size as its own: what it measured before this group first resized it, or
    // what code resized it to since. A group never feeds its own results back as preferences.
    float ChildOwnSize(const RectTransform& child, int axis);
    // RectChildren(), forgetting what was kept about children that left.
    std::vector<RectTransform*> CollectChildren();
    // Sets a value and marks the layout dirty when it changed.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }

private:
    struct ChildSize {
        Vector2 own;
        Vector2 lastSet;
        bool setByGroup[2] = {false, false};
    };

    RectOffset padding_;
    ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    std::unordered_map<int, ChildSize> childSizes_;  // by the child's instance id
};

}  // namespace tx
