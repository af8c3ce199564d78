#pragma once
// Renders the main camera's view into a framebuffer every frame, in the engine's Render
// phase, while it is enabled (the headless back-end switches it on; tests may too). With no
// camera the frame is cleared to opaque black.
#include <cstdint>

#include "platform/render/Framebuffer.h"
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

private:
    SoftwareRenderer renderer_;
    Framebuffer frame_;
    bool enabled_ = false;
    bool warnedNoCamera_ = false;
    std::uint64_t framesRendered_ = 0;
};

}  // namespace tx
