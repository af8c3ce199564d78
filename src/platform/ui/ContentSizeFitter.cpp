/*
 * Resizes an object's own rectangle to the minimum or preferred size measured from its content,
 * one axis at a time. Enabling, disabling or changing a fit mode only marks the rectangle for
 * rebuild; the size itself changes when LayoutRebuilder calls SetLayout for an axis. Between
 * OnEnable and OnDisable the component is also on LayoutRebuilder's watch list.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace tx {

ContentSizeFitter::ContentSizeFitter() { SetReceivesUpdates(false); }

void ContentSizeFitter::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Get().Watch(this);
    MarkDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Get().Unwatch(this);
    MarkDirty();
}

void ContentSizeFitter::MarkDirty() {
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    // Setting the same mode again returns early, so it causes no rebuild.
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    MarkDirty();
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    auto* rect = GetComponent<RectTransform>();
    if (fit == FitMode::Unconstrained || !rect) return;
    // The current size is an input to the preferred-size query, so it is read before the rectangle
    // is resized.
    const float own = axis == 0 ? rect->Size().x : rect->Size().y;
    const float size = fit == FitMode::MinSize ? LayoutElement::MinSizeOf(*rect, axis)
                                               : LayoutElement::PreferredSizeOf(*rect, axis, own);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::Reflect(TypeInfo<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit_);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace tx
