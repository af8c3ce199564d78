/*
 * Builds each frame in one framebuffer that is kept between frames and drawn over stage by stage.
 * The engine's Render phase reaches RenderNow through a hook added at construction, and a direct
 * call takes the same path. The camera or black fill must come first, because the full-screen
 * material and then the overlay passes work on the pixels already there.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadEffects.h"
#include "platform/render/Screen.h"

namespace tx {

RenderService::RenderService(Engine& engine) {
    // The hook captures `this`, so the service must stay at the same address for as long as the
    // engine can run the hook.
    engine.AddPhaseHook(FramePhase::Render, [this] {
        if (enabled_) RenderNow();
    });
}

RenderService& RenderService::Get() { return Engine::Current().Service<RenderService>(); }

void RenderService::RenderNow() {
    ++framesRendered_;
    if (const Camera* camera = Camera::Main()) {
        // Rearms the warning, so each stretch of frames without a camera logs it once.
        warnedNoCamera_ = false;
        renderer_.Render(*camera, frame_);
    } else {
        if (!warnedNoCamera_) {
            Log::Warning("RenderService: no camera is on; the frame is black");
            warnedNoCamera_ = true;
        }
        // SoftwareRenderer::Render sizes the frame itself; without a camera that has to happen
        // here.
        const Screen& screen = Screen::Get();
        if (frame_.Width() != screen.Width() || frame_.Height() != screen.Height())
            frame_.Resize(screen.Width(), screen.Height());
        frame_.Clear(Color::Black());
    }
    if (postProcess_) QuadEffects::ApplyToFrame(frame_, *postProcess_);
    // A copy: passes may add or remove passes while they run (a removed one does not run).
    const auto passes = overlays_;
    for (const auto& [id, pass] : passes) {
        // The copy shares ownership of each function, so a pass that removes itself stays alive
        // until its call returns. A pass added during the loop first runs on the next RenderNow.
        const bool stillThere = std::any_of(overlays_.begin(), overlays_.end(),
                                            [&](const auto& o) { return o.first == id; });
        if (stillThere) (*pass)(frame_);
    }
}

void RenderService::SetPostProcess(const Material* material) {
    // The new copy is made before the old one is destroyed, so passing PostProcess() itself works.
    // Pointers obtained from PostProcess() earlier dangle afterwards.
    postProcess_ = material ? std::make_unique<Material>(*material) : nullptr;
}

std::uint64_t RenderService::AddOverlayPass(OverlayPass pass) {
    if (!pass) {
        Log::Error("RenderService: an overlay pass without a function was refused");
        return 0;
    }
    // Ids start at 1 and are not reused after a removal, which leaves 0 to mean refused.
    const std::uint64_t id = nextOverlayId_++;
    overlays_.emplace_back(id, std::make_shared<OverlayPass>(std::move(pass)));
    return id;
}

bool RenderService::RemoveOverlayPass(std::uint64_t id) {
    const auto found = std::find_if(overlays_.begin(), overlays_.end(), [&](const auto& o) { return o.first == id; });
    if (found == overlays_.end()) return false;
    overlays_.erase(found);
    return true;
}

}  // namespace tx
