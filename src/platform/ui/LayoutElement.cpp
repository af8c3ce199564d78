/*
 * Answers what minimum, preferred and flexible size a rectangle has along an axis, for the layout
 * that places it. Each query tries an enabled LayoutElement first, then what other components on
 * the object report, then a fallback. The setters feed the same values and mark the layout for
 * rebuild on a real change, so nothing here needs a per-frame update.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// A disabled element counts as absent, which is why enabling or disabling one has to mark the
// layout dirty.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const auto* element = rect.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element : nullptr;
}

// Stricter than ElementOf: the group must also be active, not just enabled.
const LayoutGroup* GroupOf(const RectTransform& rect) {
    const auto* group = rect.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}

}  // namespace

LayoutElement::LayoutElement() { SetReceivesUpdates(false); }

void LayoutElement::MarkDirty() {
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    MarkDirty();
}

// The equality test keeps repeated assignments of the same value from causing rebuilds.
#define TX_LAYOUT_SETTER(Name, field)   \
    void LayoutElement::Name(float v) { \
        if (field == v) return;         \
        field = v;                      \
        MarkDirty();                    \
    }
TX_LAYOUT_SETTER(SetMinWidth, minWidth_)
TX_LAYOUT_SETTER(SetMinHeight, minHeight_)
TX_LAYOUT_SETTER(SetPreferredWidth, preferredWidth_)
TX_LAYOUT_SETTER(SetPreferredHeight, preferredHeight_)
TX_LAYOUT_SETTER(SetFlexibleWidth, flexibleWidth_)
TX_LAYOUT_SETTER(SetFlexibleHeight, flexibleHeight_)
#undef TX_LAYOUT_SETTER

bool LayoutElement::IsIgnored(const RectTransform& rect) {
    const LayoutElement* element = ElementOf(rect);
    return element && element->ignoreLayout_;
}

// An explicit 0 counts as set and hides the group's minimum; only negative values fall through.
// The group's total comes from its last CalculateLayoutInput, so nested groups must be calculated
// before their parents.
float LayoutElement::MinSizeOf(const RectTransform& rect, int axis) {
    if (const LayoutElement* element = ElementOf(rect); element && element->Min(axis) >= 0) return element->Min(axis);
    if (const LayoutGroup* group = GroupOf(rect)) return group->TotalMinSize(axis);
    return 0;
}

// The minimum is a floor for whichever source answers: a minimum of 50 with a preferred size of 30
// gives 50.
float LayoutElement::PreferredSizeOf(const RectTransform& rect, int axis, float ownSize) {
    const float min = MinSizeOf(rect, axis);
    if (const LayoutElement* element = ElementOf(rect); element && element->Preferred(axis) >= 0)
        return std::max(min, element->Preferred(axis));
    const GameObject* go = rect.GetGameObject();
    // Components are asked in their order on the object and the first non-negative answer wins, so
    // that order matters when several report a size.
    for (std::size_t i = 0; go && i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        const auto* source = dynamic_cast<const LayoutSizeSource*>(c);
        if (!source || !c->Enabled()) continue;
        if (const auto* group = dynamic_cast<const LayoutGroup*>(c); group && !group->IsActiveAndEnabled()) continue;
        const float value = axis == 0 ? source->PreferredWidth() : source->PreferredHeight();
        if (value >= 0) return std::max(min, value);
    }
    return std::max(min, ownSize);
}

// An explicit 0 stops the child from stretching even when its own group reports a flexible size.
float LayoutElement::FlexibleSizeOf(const RectTransform& rect, int axis) {
    if (const LayoutElement* element = ElementOf(rect); element && element->Flexible(axis) >= 0)
        return element->Flexible(axis);
    if (const LayoutGroup* group = GroupOf(rect)) return group->TotalFlexibleSize(axis);
    return 0;
}

void LayoutElement::Reflect(TypeInfo<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
    t.Field("minWidth", &LayoutElement::minWidth_);
    t.Field("minHeight", &LayoutElement::minHeight_);
    t.Field("preferredWidth", &LayoutElement::preferredWidth_);
    t.Field("preferredHeight", &LayoutElement::preferredHeight_);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

}  // namespace tx
