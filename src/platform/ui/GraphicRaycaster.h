#pragma once
// The pointer raycaster of an interface canvas: put one on each root canvas. While it is
// active and enabled it is registered with the event system (interface layer; priority = the
// canvas's sorting order, so higher canvases are hit first).
//
// A hit is every graphic under the point (CanvasWalk order) that has raycastTarget on, is
// inside the clip regions of the masks above it and is not below a canvas group with
// blocksRaycasts off. Its depth is its draw index (plus the canvas's place among the root
// canvases times kCanvasDepthStride), so the event system puts the graphic drawn last (the
// topmost) first. Hidden mask pictures and fully transparent graphics are still hit.
#include "platform/content/TypeInfo.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Component.h"

namespace tx {

class Canvas;

class GraphicRaycaster : public Component, public Raycaster {
public:
    static constexpr int kCanvasDepthStride = 1 << 20;

    GraphicRaycaster();

    Canvas* GetCanvas() const;

    RaycasterLayer Layer() const override { return RaycasterLayer::Interface; }
    int SortPriority() const override;
    bool RaycastActive() const override;
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) override;

    static void Reflect(TypeInfo<GraphicRaycaster>&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tx
