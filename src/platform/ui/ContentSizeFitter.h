#pragma once
// Sizes its own RectTransform to its content: per axis, leave it (unconstrained), the minimum
// or the preferred size of what is on the object (its layout group, a LayoutSizeSource, a
// LayoutElement). With a vertical layout group and a vertical preferred fit, a list grows
// with its rows. The size is set with the current anchors, around the pivot.
//
// Content: "horizontalFit", "verticalFit".
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class RectTransform;

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    // Called by LayoutRebuilder before the layout group on the same object places its children.
    void SetLayout(int axis);

    static void Reflect(TypeInfo<ContentSizeFitter>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace tx
