/*
 * Keeps the interface's rectangles current and paints them over the frame. In the late update
 * UpdateCanvases applies the screen to the root canvases, refreshes the rectangles below them and
 * runs the pre-draw hooks; the overlay pass calls Draw, which collects the roots again and sends
 * their quads to the rasteriser. Code that needs current rectangles sooner calls EnsureUpdated,
 * which shares the frame mark with the late update.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/QuadRaster.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// An inactive or dying object hides its whole subtree, but a disabled canvas does not: the search
// goes on below it, so a canvas nested there can become a root.
void FindRootCanvases(const GameObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);  // canvases below it are part of it
        return;
    }
    for (const Transform* child : object.GetTransform()->Children()) FindRootCanvases(*child->GetGameObject(), out);
}

}  // namespace

UiRenderer::UiRenderer(Engine& engine) : engine_(engine) {
    // The scene's late updates come first: its hooks are registered before ours.
    engine.Service<World>();
    engine.AddPhaseHook(FramePhase::LateUpdate, [this] { UpdateCanvases(); });
    overlayId_ = engine.Service<RenderService>().AddOverlayPass([this](Framebuffer& frame) { Draw(frame); });
}

UiRenderer::~UiRenderer() {
    // The pass captures this, so it has to go before the renderer does; the lookup allows for the
    // service being gone already.
    if (RenderService* render = engine_.FindService<RenderService>()) render->RemoveOverlayPass(overlayId_);
}

UiRenderer& UiRenderer::Get() { return Engine::Current().Service<UiRenderer>(); }

UiRenderer::HookId UiRenderer::AddPreDrawHook(std::function<void()> hook) {
    const HookId id = nextHookId_++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void UiRenderer::RemovePreDrawHook(HookId id) {
    std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<Canvas*> UiRenderer::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const GameObject* root : engine_.Service<World>().LiveScene().Roots()) FindRootCanvases(*root, out);
    // Stable, so equal orders keep scene order: A(0), B(5), C(0) are drawn A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

void UiRenderer::UpdateCanvases() {
    // Marked before the hooks run, so a hook that calls EnsureUpdated during a frame returns at
    // once instead of recursing.
    updatedFrame_ = engine_.FrameCount();
    const std::vector<Canvas*> canvases = RootCanvases();
    for (Canvas* canvas : canvases) canvas->ApplyScreen();
    auto refresh = [&] {
        for (Canvas* canvas : canvases)
            if (auto* rect = canvas->GetComponent<RectTransform>()) rect->RefreshHierarchy();
    };
    refresh();
    if (hooks_.empty()) return;
    // A hook may add or remove hooks: run the ones registered when the pass began.
    const auto hooks = hooks_;
    for (const auto& [id, hook] : hooks) hook();
    // Picks up what the hooks changed; the first refresh gave them current rectangles to read.
    refresh();
}

void UiRenderer::EnsureUpdated() {
    // Within a frame only the first call does the work; outside one the frame count proves
    // nothing, so each call updates.
    if (!engine_.InFrame() || updatedFrame_ != engine_.FrameCount()) UpdateCanvases();
}

void UiRenderer::Draw(Framebuffer& target) {
    for (const Canvas* canvas : RootCanvases()) DrawCanvas(*canvas, target);
}

void UiRenderer::DrawCanvas(const Canvas& canvas, Framebuffer& target) {
    std::vector<UiQuad> quads;
    std::vector<QuadClip> clips;
    CanvasWalk::Walk(canvas, [&](const CanvasWalk::Visit& visit) {
        // Tested before PopulateQuads so that a hidden label is not rasterised; the negated
        // comparison also rejects NaN.
        if (!visit.drawn || !(visit.groups.alpha > 0)) return;
        quads.clear();
        visit.graphic->PopulateQuads(quads);
        for (const UiQuad& quad : quads) {
            QuadDraw draw;
            draw.image = quad.image;
            draw.toScreen = quad.toScreen;
            draw.size = quad.size;
            draw.tint = quad.tint;
            draw.tint.a *= visit.groups.alpha;
            if (!(draw.tint.a > 0)) continue;
            draw.flipX = quad.flipX;
            draw.flipY = quad.flipY;
            draw.material = quad.material;
            if (quad.clips.empty()) {
                draw.clipsAll = visit.clips;
            } else {
                // Rebuilt for each quad that has clips, so one quad's own clips never reach the
                // next.
                clips.assign(visit.clips.begin(), visit.clips.end());
                clips.insert(clips.end(), quad.clips.begin(), quad.clips.end());
                draw.clipsAll = clips;
            }
            QuadRaster::Draw(target, draw);
        }
    });
}

}  // namespace tx
