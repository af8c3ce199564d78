#pragma once
// The rectangle of an interface object, placed in its parent's rectangle by anchors.
//
// The rectangle's size is the part of the parent's size between the anchors plus sizeDelta;
// with both anchors at one point the size is sizeDelta itself. The pivot (0..1 within the
// rectangle) is the point the object's Transform position stands for. anchoredPosition is the
// pivot's offset from the anchor reference point (the anchors' point taken at the pivot's
// fraction, within the parent's rectangle).
//
// The Transform's local position stays the truth for moves (tweens and code move the
// Transform as for any object); AnchoredPosition() reads it relative to the anchors. When the
// parent's rectangle changes (a window resize, a layout group, a safe area), Refresh() (run by
// the canvas every frame before drawing and raycasting, or called directly) moves the object
// with its anchors, so the anchored position is kept.
//
// A RectTransform whose parent has none (a canvas root) measures its parent as 0 × 0: its
// size is sizeDelta; the canvas sets that to the canvas size.
//
// Content: "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition" (applied to the
// Transform when the component is created; later the Transform holds the position).
#include <array>

#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace tx {

class RectTransform : public Component {
public:
    RectTransform();

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    // These keep the anchored position (the object moves with its new anchors).
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Moves the pivot; the Transform stays, so the rectangle shifts around it.
    void SetPivot(Vector2 v) { pivot_ = v; }

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The size of the parent's rectangle (0 × 0 when the parent has no RectTransform).
    Vector2 ParentSize() const;
    // The rectangle's size.
    Vector2 Size() const;
    // Sets the size along one axis (0 = x, 1 = y) without touching the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in the object's own local space (the pivot at the origin).
    Rect GetRect() const;
    // The rectangle's corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The local point, in the parent's space, that anchoredPosition (0, 0) stands for.
    Vector2 AnchorReferencePoint() const;

    // Moves the object with its anchors if the parent's rectangle, the parent itself or the
    // anchors changed since the last refresh.
    void Refresh();
    // Refresh() on this rectangle and every rectangle below it, parents first.
    void RefreshHierarchy();

    // Refresh() on every rectangle below `parent`, parents first.
    static void RefreshBelow(const Transform& parent);

    static void Reflect(TypeInfo<RectTransform>& t);

protected:
    void Awake() override;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};  // content's starting position; see AnchoredPosition()

    // What the last refresh saw.
    int lastParentId_ = 0;  // instance id of the parent Transform (0: none)
    Vector2 lastReference_{};
    bool placed_ = false;
};

}  // namespace tx
