#pragma once
// Pan and pinch-zoom of a level's picture inside the viewport, and the short moves of the view
// (back to the origin, zoom-out, focus on an object).
//
// Lives on the level scene root's object and receives the drag events of the picture under it.
// Pan and zoom act only while the level state is QuestionPending; every such frame the picture
// is clamped so that it keeps covering the viewport (see clampPosition). A pinch needs its
// first finger to have gone down on the picture, zooms relative to the scale at its start
// (limited to [minScale, 3 × startScale]) and ends only when every finger is up; a drag never
// runs during a pinch. On the desktop the mouse wheel zooms the same way, towards the cursor.
//
// The moves (ResetPos, ResetScale, DoFocus) tween position and scale together for 0.5 s, then
// run their callback.
#include <functional>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Transform;

// x = right, y = left, z = top, w = bottom.
struct ClampRect {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

class LevelDraggingAndScalingController : public Component,
                                          public InitializePotentialDragHandler,
                                          public BeginDragHandler,
                                          public DragHandler,
                                          public EndDragHandler {
public:
    static constexpr double kMoveSeconds = 0.5;
    static constexpr float kMaxScaleFactor = 3.0f;
    static constexpr float kFocusShare = 0.618f;
    static constexpr float kItemLevelOffsetY = -0.32f;

    LevelDraggingAndScalingController();
    ~LevelDraggingAndScalingController() override;

    Ref<Transform> _levelTr;
    Ref<Transform> _root;
    Vector2 dragStartMin;
    Vector2 dragStartMax;
    Vector2 dragStartPos;
    Vector2 dragCurrentPos;
    Vector2 dragOffset;
    bool isDragging = false;
    bool isScaling = false;
    bool startScaling = false;
    Vector2 maskSize;
    Vector2 scaleCenter;
    Vector2 rootSize;
    float startScale = 1;
    float minScale = 1;
    float scalingStartDistance = 0;
    float lastScalingSize = 1;
    bool startPotentialScale = false;
    ClampRect rootClampSize;
    Vector3 _originPos;
    Vector3 _originLocalPos;

    // Takes the picture and the viewport, works out the limits and moves the picture to its
    // (clamped) origin. `itemLevel`: the picture rests 0.32 below its parent's origin.
    void SetTarget(Transform* tr, Transform* root, bool itemLevel = false);
    // `pos` moved so that a picture of `scale` at it covers the viewport (bottom and left win
    // where the picture is smaller than the viewport).
    Vector3 clampPosition(Vector3 pos, Vector3 scale) const;
    void ResetPosImmediate();
    void ResetPos(std::function<void()> callback = {});
    void ResetScale(std::function<void()> callback = {});
    void DoFocus(Transform* target, std::function<void()> callback = {});

    // Scales `target` to `newScale` keeping the local point `pivot` where it is.
    static void ScaleAround(Transform* target, Vector3 pivot, Vector3 newScale);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Update() override;

private:
    void MoveTo(Vector3 position, float scale, std::function<void()> callback);
    float LimitScale(float scale) const;
};

}  // namespace tx
