#pragma once
// Renders the main camera's view into a framebuffer every frame, in the engine's Render
// phase, while it is enabled (the headless back-end switches it on; tests may too). With no
// camera the frame is cleared to opaque black.
//
// After the world, the full-screen material (if any) is applied to the whole picture
// (QuadEffects::ApplyToFrame), then the overlay passes run in the order they were added (the
// interface draws itself in one), each drawing into the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Framebuffer.h"
#include "platform/render/Material.h"
#include "platform/render/SoftwareRenderer.h"

namespace tx {

class Engine;

class RenderService {
public:
    explicit RenderService(Engine& engine);

    // The current engine's render service.
    static RenderService& Get();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Draws the main camera's view now (also when switched off).
    void RenderNow();
    const Framebuffer& Frame() const { return frame_; }
    std::uint64_t FramesRendered() const { return framesRendered_; }

    // Applies a copy of `material` to every frame after the world is drawn; null for none.
    void SetPostProcess(const Material* material);
    // The service's own copy (change its floats here, or tween them); null when there is none.
    Material* PostProcess() const { return postProcess_.get(); }

    using OverlayPass = std::function<void(Framebuffer&)>;
    // Runs `pass` on every frame after the world and the full-screen material; returns its id.
    std::uint64_t AddOverlayPass(OverlayPass pass);
    // False when no pass has that id. A pass may remove itself or others while it runs.
    bool RemoveOverlayPass(std::uint64_t id);

private:
    SoftwareRenderer renderer_;
    Framebuffer frame_;
    bool enabled_ = false;
    bool warnedNoCamera_ = false;
    std::uint64_t framesRendered_ = 0;
    std::unique_ptr<Material> postProcess_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<OverlayPass>>> overlays_;
    std::uint64_t nextOverlayId_ = 1;
};

}  // namespace tx
