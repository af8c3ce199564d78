#pragma once
// Lays out and draws the interface canvases, once per frame (an engine service).
//
// After the late updates (a LateUpdate phase hook that runs after the scene's own) every root
// canvas of the live scene is fitted to the screen (Canvas::ApplyScreen) and its rectangles are
// refreshed; then the pre-draw hooks run (layout groups register there) and the rectangles are
// refreshed again, so what the hooks moved carries down to the children. Pointer raycasts run
// the same pass first when the frame has not had it yet.
//
// Draw(framebuffer) draws every root canvas over what the framebuffer holds, lower sorting
// order first (ties in hierarchy order), each in CanvasWalk order, through QuadRaster. The
// service registers it as an overlay pass of the RenderService, so whenever the render service
// renders a frame the interface is drawn over the world (and its full-screen material).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Framebuffer.h"
#include "platform/ui/UiQuad.h"

namespace tx {

class Canvas;
class Engine;

class UiRenderer {
public:
    explicit UiRenderer(Engine& engine);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    static UiRenderer& Get();  // the current engine's

    using HookId = std::uint64_t;
    // Runs in every canvas pass between the two rectangle refreshes, in registration order.
    HookId AddPreDrawHook(std::function<void()> hook);
    void RemovePreDrawHook(HookId id);

    // The layout pass now (fit, refresh, hooks, refresh).
    void UpdateCanvases();
    // The layout pass unless this frame has had it (outside a frame: always).
    void EnsureUpdated();

    // The enabled root canvases on active objects of the live scene, in drawing order.
    std::vector<Canvas*> RootCanvases() const;

    // Draws every root canvas into `target` (the screen).
    void Draw(Framebuffer& target);
    // Draws one root canvas.
    static void DrawCanvas(const Canvas& canvas, Framebuffer& target);

private:
    Engine& engine_;
    std::vector<std::pair<HookId, std::function<void()>>> hooks_;
    HookId nextHookId_ = 1;
    std::uint64_t updatedFrame_ = 0;
    std::uint64_t overlayId_ = 0;
};

}  // namespace tx
