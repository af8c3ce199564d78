#pragma once
// What a child tells the layout group that places it: minimum, preferred and flexible sizes
// per axis, or that it takes no part at all (ignoreLayout). Values below zero are unset.
//
// Sizes of a child, per axis (0 = width, 1 = height):
//   minimum   its LayoutElement's if set, else its own layout group's computed minimum, else 0;
//   preferred its LayoutElement's if set, else the first component implementing
//             LayoutSizeSource (a text label, a nested layout group), else its own size;
//             never below the minimum;
//   flexible  its LayoutElement's if set, else its own layout group's, else 0.
// A LayoutElement's explicit value wins over the component's, so a label can be given a
// fixed width while its height still follows its text.
//
// Content: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight".
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class RectTransform;

// Implemented by components whose content has a natural size (text labels). A negative
// answer means "no opinion".
class LayoutSizeSource {
public:
    virtual ~LayoutSizeSource() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};

class LayoutElement : public Component {
public:
    LayoutElement();

    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);

    float Min(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

    // The sizes of `rect` as a layout sees them (see above). `ownSize` is the size to report
    // when nothing on the object has an opinion.
    static float MinSizeOf(const RectTransform& rect, int axis);
    static float PreferredSizeOf(const RectTransform& rect, int axis, float ownSize);
    static float FlexibleSizeOf(const RectTransform& rect, int axis);
    // An enabled LayoutElement with ignoreLayout on the object.
    static bool IsIgnored(const RectTransform& rect);

    static void Reflect(TypeInfo<LayoutElement>& t);

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void MarkDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace tx
