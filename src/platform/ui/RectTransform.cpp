/*
 * Computes a rectangle's size and position from its parent's rectangle and keeps the object's
 * Transform in step with them. Sizes are worked out on demand by walking up the parents, while the
 * position lives in the Transform and is measured from a reference point derived from the anchors.
 * Awake, SetAnchoredPosition and Refresh record the parent and reference point they used; a later
 * Refresh compares against that record and shifts the object by the difference.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

// Looks at the immediate parent alone: a plain object in between gives null, even if a rectangle
// sits higher up.
const RectTransform* ParentRect(const Component& self) {
    const Transform* t = self.GetTransform();
    const Transform* parent = t ? t->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

int ParentId(const Component& self) {
    const Transform* t = self.GetTransform();
    const Transform* parent = t ? t->Parent() : nullptr;
    return parent ? parent->GetInstanceID() : 0;
}

}  // namespace

// There is no per-frame work here; changes in the parent are picked up when Refresh is called.
RectTransform::RectTransform() { SetReceivesUpdates(false); }

// Overwrites the Transform's x and y with the position from content and keeps its z. Recording the
// reference point stops the next Refresh from shifting the object again.
void RectTransform::Awake() {
    Transform* t = GetTransform();
    const Vector2 reference = AnchorReferencePoint();
    const Vector3 local = t->LocalPosition();
    t->SetLocalPosition({reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z});
    lastParentId_ = ParentId(*this);
    lastReference_ = reference;
    placed_ = true;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change, because it is measured from the old reference point. If the
    // reference moves from x 0 to -100 while the object is at local x 10, the kept value 10 puts
    // it at -90.
    const Vector2 kept = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(kept);
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect(*this);
    return parent ? parent->Size() : Vector2{};
}

// Recurses through ParentSize up to the first parent without a rectangle. With a parent 400 wide,
// anchors from 0 to 1 and a sizeDelta of -20, the width is 380.
Vector2 RectTransform::Size() const { return Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_; }

// Solves Size() for sizeDelta: a width of 100 under a stretch of 400 stores -300. The result holds
// for the parent's present size, so a stretched rectangle still changes when the parent does. Any
// axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 stretch = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_);
    if (axis == 0)
        sizeDelta_.x = size - stretch.x;
    else
        sizeDelta_.y = size - stretch.y;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    // A 100 by 40 rectangle with pivot (0.5, 0) starts at (-50, 0).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Transform* t = GetTransform();
    const Vector2 lo = r.Min(), hi = r.Max();
    // Each corner goes through the Transform, so rotation and scale are included and the result
    // need not be axis-aligned.
    return {t->TransformPoint({lo.x, lo.y, 0}), t->TransformPoint({lo.x, hi.y, 0}), t->TransformPoint({hi.x, hi.y, 0}),
            t->TransformPoint({hi.x, lo.y, 0})};
}

Vector2 RectTransform::AnchorReferencePoint() const {
    const RectTransform* parent = ParentRect(*this);
    if (!parent) return {};
    const Rect p = parent->GetRect();
    // With anchors at 0.25 and 0.75 and a pivot of 1, the fraction is 0.75; in a parent spanning
    // -100 to 100 that is x 50.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

// Reads the live Transform, not the stored field, which can be out of date after the Transform was
// moved directly.
Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = GetTransform()->LocalPosition();
    const Vector2 reference = AnchorReferencePoint();
    return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Transform* t = GetTransform();
    const Vector2 reference = AnchorReferencePoint();
    t->SetLocalPosition({reference.x + p.x, reference.y + p.y, t->LocalPosition().z});
    anchoredPosition_ = p;
    lastParentId_ = ParentId(*this);
    // Stored with the new position so that the next Refresh does not count this reference point as
    // a change and move the object twice.
    lastReference_ = reference;
    placed_ = true;
}

void RectTransform::Refresh() {
    Transform* t = GetTransform();
    if (!t) return;
    const Vector2 reference = AnchorReferencePoint();
    const int parentId = ParentId(*this);
    if (!placed_) {
        // Not yet placed (a copy whose creation has not reached this rectangle, when a parent's
        // component refreshes the hierarchy from its own creation): place it from the content's
        // anchored position, as its creation will, instead of reading that position back from a
        // Transform that does not hold it yet.
        const Vector3 local = t->LocalPosition();
        t->SetLocalPosition({reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z});
        lastParentId_ = parentId;
        lastReference_ = reference;
        placed_ = true;
        return;
    }
    // Shifts by the difference instead of reapplying the stored position, so moves made on the
    // Transform since the last refresh survive. If the reference goes from x 100 to 150, an object
    // at 90 moves to 140 and stays 10 to its left.
    if (parentId == lastParentId_ && !(reference == lastReference_)) {
        const Vector3 local = t->LocalPosition();
        t->SetLocalPosition(
            {local.x + reference.x - lastReference_.x, local.y + reference.y - lastReference_.y, local.z});
    }
    // A new parent keeps where the Transform put the object (SetParent decides about the world
    // position); from now on the object moves with the new parent's rectangle.
    lastParentId_ = parentId;
    lastReference_ = reference;
    placed_ = true;
    const Vector3 local = t->LocalPosition();
    // Takes in direct moves of the Transform, and the new offset after a change of parent.
    anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
}

void RectTransform::RefreshHierarchy() {
    Refresh();
    RefreshBelow(*GetTransform());
}

// Leaves the rectangle of `parent` itself alone; RefreshHierarchy covers that one first. The
// recursion goes as deep as the object tree.
void RectTransform::RefreshBelow(const Transform& parent) {
    // Plain objects between rectangles are walked through; their rectangles measure them as 0 × 0.
    for (Transform* child : parent.Children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) rect->Refresh();
        RefreshBelow(*child);
    }
}

void RectTransform::Reflect(TypeInfo<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    // Loaded into the field alone; Awake, or a Refresh that comes before it, carries it to the
    // Transform.
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace tx
