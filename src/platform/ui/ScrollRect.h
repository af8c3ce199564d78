#pragma once
// A scroll view: moves its content rectangle inside a viewport by dragging, the mouse wheel
// and inertia.
//
// Geometry is measured in the viewport's local space (the viewport defaults to the scroll
// view's own rectangle): the view is the viewport's rectangle, the content's bounds are its
// world corners brought into that space. A content smaller than the view along an axis counts
// as the view's size there, grown around the content's pivot, so it cannot move on that axis.
// Screen points map to the viewport through world space: below a screen-space canvas world
// units are screen pixels.
//
// Normalised positions: 0 = the content's left / bottom edge at the view's, 1 = its right /
// top edge at the view's. Setting one moves the content (and stops motion on that axis).
// When the content is not larger than the view the position reads 0 (1 when the content sits
// beyond the view's lower edge) and setting it keeps the content aligned with the view.
//
// Movement: Unrestricted (no limits), Elastic (the content may be pulled past its edges with
// growing resistance and springs back over about `elasticity` seconds), Clamped (never past
// an edge). After a drag the content keeps its speed and slows by `decelerationRate` per
// second (the speed is multiplied by rate^dt each frame) when inertia is on; speeds below one
// unit per second stop. Motion runs in LateUpdate on the engine's unscaled (real) frame time,
// so a paused game still scrolls.
//
// onValueChanged carries NormalizedPosition() whenever the content, its size or the view
// changed since the last frame's check.
//
// Content: "content", "viewport" (RectTransforms), "horizontal", "vertical", "movementType",
// "elasticity", "inertia", "decelerationRate", "scrollSensitivity".
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/input/ScrollHandler.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace tx {


enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    ScrollRect();

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport set, else the scroll view's own rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovementType MovementType() const { return movementType_; }
    void SetMovementType(ScrollMovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Viewport units per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition() const { return GetNormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    // The content's pivot in the viewport's space (what dragging and inertia move).
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);

    // The view and the content's bounds in the viewport's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    Observable<Vector2> OnValueChanged() const { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    static void Reflect(TypeInfo<ScrollRect>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    // How far the content must move (in view space) to be back inside its limits after
    // moving by `delta`; zero when unrestricted.
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ScreenToView(Vector2 screenPoint) const;
    void SettleLayout() const;
    bool ReadyToMove() const;
    void RememberState();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovementType movementType_ = ScrollMovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;

    bool hasPrevious_ = false;
    Vector2 prevPosition_;
    Rect prevView_;
    Rect prevContent_;

    Subject<Vector2> onValueChanged_;
};

}  // namespace tx
