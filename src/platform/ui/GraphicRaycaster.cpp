/*
 * Finds the graphics of a canvas that lie under a screen point and reports them as hits, topmost
 * first. The component registers with the event system while enabled. Each raycast first brings
 * the interface layout up to date, then walks the canvas, filters the graphics and gives every hit
 * a depth that follows the drawing order.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiRenderer.h"

namespace tx {

GraphicRaycaster::GraphicRaycaster() { SetReceivesUpdates(false); }

void GraphicRaycaster::Awake() { UiRenderer::Get(); }

void GraphicRaycaster::OnEnable() { EventSystem::Get().AddRaycaster(*this); }

void GraphicRaycaster::OnDisable() {
    // Removal is skipped when the engine or its event system is absent, so disabling works without
    // either.
    if (Engine* engine = Engine::TryCurrent())
        if (EventSystem* events = engine->FindService<EventSystem>()) events->RemoveRaycaster(*this);
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

int GraphicRaycaster::SortPriority() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->RootCanvas()->SortingOrder() : 0;
}

bool GraphicRaycaster::RaycastActive() const {
    const Canvas* canvas = GetCanvas();
    return IsActiveAndEnabled() && canvas && canvas->IsActiveAndEnabled();
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    Canvas* canvas = GetCanvas();
    if (!canvas) return;
    UiRenderer& ui = UiRenderer::Get();
    // Must come before the canvas list and the rectangles are read, or hits would be tested
    // against an outdated layout.
    ui.EnsureUpdated();
    // Root canvases of one sorting order are drawn in hierarchy order, the later on top: the
    // depth carries the canvas's place in the drawing order above the graphic's draw index.
    const Canvas* root = canvas->RootCanvas();
    const std::vector<Canvas*> drawn = ui.RootCanvases();
    const auto place = std::find(drawn.begin(), drawn.end(), root);
    // With a stride of 1048576, graphic 5 on the third root canvas gets depth 2 * 1048576 + 5 =
    // 2097157, above the graphics of the first two canvases as long as draw indices stay below the
    // stride. A root that is not in the list counts as place 0.
    const int base = place == drawn.end() ? 0 : static_cast<int>(place - drawn.begin()) * kCanvasDepthStride;
    // The list may already hold hits from elsewhere; only those appended from here on are sorted.
    const std::size_t first = hits.size();
    const int order = root->SortingOrder();
    CanvasWalk::Walk(*canvas, [&](const CanvasWalk::Visit& visit) {
        const Graphic* graphic = visit.graphic;
        if (!graphic->RaycastTarget() || !visit.groups.blocksRaycasts) return;
        // One clip region that misses the point is enough to reject the graphic.
        for (const QuadClip& clip : visit.clips)
            if (!UiGeometry::ClipContains(clip, screenPoint)) return;
        if (!graphic->Raycast(screenPoint)) return;
        RaycastResult hit;
        hit.gameObject = graphic->GetGameObject();
        hit.sortingOrder = order;
        hit.depth = base + visit.index;
        hit.worldPosition = {screenPoint.x, screenPoint.y, 0};
        hit.worldNormal = {0, 0, -1};
        hits.push_back(hit);
    });
    // Topmost first in the raycaster's own list too.
    std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

}  // namespace tx
