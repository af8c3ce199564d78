#include "platform/render/RenderService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace tx {

RenderService::RenderService(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Render, [this] {
        if (enabled_) RenderNow();
    });
}

RenderService& RenderService::Get() { return Engine::Current().Service<RenderService>(); }

void RenderService::RenderNow() {
    ++framesRendered_;
    if (const Camera* camera = Camera::Main()) {
        warnedNoCamera_ = false;
        renderer_.Render(*camera, frame_);
        return;
    }
    if (!warnedNoCamera_) {
        Log::Warning("RenderService: no camera is on; the frame is black");
        warnedNoCamera_ = true;
    }
    const Screen& screen = Screen::Get();
    if (frame_.Width() != screen.Width() || frame_.Height() != screen.Height()) frame_.Resize(screen.Width(), screen.Height());
    frame_.Clear(Color::Black());
}

}  // namespace tx
