/*
 * Gives layout groups their shared tools: choosing the children that take part, storing computed
 * totals, aligning content and placing a child in its slot. A derived group is expected to collect
 * children and call SetLayoutInput in the calculation pass, then use StartOffset and
 * SetChildAlongAxis in the placing pass. childSizes_ links the passes, keeping a child's own size
 * apart from the size the group gave it.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

constexpr Vector2 kUpperLeft{0, 1};

float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

LayoutGroup::LayoutGroup() { SetReceivesUpdates(false); }

// The other methods measure and mark through this rectangle, so one is added if the object has
// none.
void LayoutGroup::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Get().Watch(this);
    MarkDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Get().Unwatch(this);
    // The mark is still useful once this group is off: the search for the root looks at the
    // parents' groups, so an enclosing group gets to lay out again.
    MarkDirty();
}

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(padding_, padding); }
void LayoutGroup::SetChildAlignment(ChildAlignment alignment) { SetProperty(childAlignment_, alignment); }

RectTransform* LayoutGroup::Rect() const { return GetComponent<RectTransform>(); }

void LayoutGroup::MarkDirty() {
    if (auto* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = GetTransform();
    if (!t) return out;
    for (Transform* child : t->Children()) {
        GameObject* go = child->GetGameObject();
        // An object waiting to be destroyed can still be listed among the children, and must not
        // take up a slot.
        if (!go || !go->ActiveInHierarchy() || go->IsDestroyPending()) continue;
        auto* rect = go->GetComponent<RectTransform>();
        if (!rect || LayoutElement::IsIgnored(*rect)) continue;
        out.push_back(rect);
    }
    return out;
}

std::vector<RectTransform*> LayoutGroup::CollectChildren() {
    std::vector<RectTransform*> children = RectChildren();
    // Pruning waits until more entries are kept than there are children, so the usual call builds
    // no set.
    if (childSizes_.size() > children.size()) {
        std::unordered_set<int> present;
        for (const RectTransform* c : children) present.insert(c->GetInstanceID());
        std::erase_if(childSizes_, [&](const auto& entry) { return !present.contains(entry.first); });
    }
    return children;
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The enum is a 3×3 grid in row order. MiddleRight is 5: column 5 % 3 = 2 gives 1, row 5 / 3 =
    // 1 gives 0.5.
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const RectTransform* rect = Rect();
    const float available = rect ? AxisOf(rect->Size(), axis) : 0;
    const float required = requiredSpace + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // With 200 available, padding 10 on both sides and 100 of content, the surplus is 80, so
    // centred content starts at 10 + 40 = 50. Content that is too large makes the surplus
    // negative, and centring or end alignment then moves the start back past the padding.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

float LayoutGroup::ChildOwnSize(const RectTransform& child, int axis) {
    // Creates an empty entry for a child not met before; its setByGroup flags are false, so the
    // current size is taken as its own. If a child of 80 was set to 120, this returns 80 while it
    // still measures 120, and 95 once code resizes it to 95.
    ChildSize& entry = childSizes_[child.GetInstanceID()];
    const float current = AxisOf(child.Size(), axis);
    // Resized by someone else since the group last set it: that is the child's own size now.
    if (!entry.setByGroup[axis] || current != AxisOf(entry.lastSet, axis)) {
        AxisRef(entry.own, axis) = current;
        entry.setByGroup[axis] = false;
    }
    return AxisOf(entry.own, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    if (!(child.AnchorMin() == kUpperLeft) || !(child.AnchorMax() == kUpperLeft)) {
        // Read before the anchors move, because the size depends on them. With both anchors at one
        // point the size equals sizeDelta, so writing it back keeps the child's dimensions.
        const Vector2 size = child.Size();
        child.SetAnchors(kUpperLeft, kUpperLeft);
        child.SetSizeDelta(size);
    }
    const float size = AxisOf(child.Size(), axis);
    Vector2 anchored = child.AnchoredPosition();
    if (axis == 0)
        anchored.x = pos + size * child.Pivot().x;
    else
        anchored.y = -pos - size * (1 - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    ChildOwnSize(child, axis);  // remember the child's own size before the group changes it
    if (!(child.AnchorMin() == kUpperLeft) || !(child.AnchorMax() == kUpperLeft)) {
        const Vector2 current = child.Size();
        child.SetAnchors(kUpperLeft, kUpperLeft);
        child.SetSizeDelta(current);
    }
    Vector2 sizeDelta = child.SizeDelta();
    AxisRef(sizeDelta, axis) = size;
    child.SetSizeDelta(sizeDelta);
    ChildSize& entry = childSizes_[child.GetInstanceID()];
    // Remembering the exact value lets ChildOwnSize tell the group's resize from someone else's.
    AxisRef(entry.lastSet, axis) = size;
    entry.setByGroup[axis] = true;
    // Positioning comes last because it reads the child's new size.
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::Reflect(TypeInfo<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding_);
    t.Field("childAlignment", &LayoutGroup::childAlignment_);
}

}  // namespace tx
