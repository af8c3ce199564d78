#pragma once
// The game without a display: SDL's dummy video driver (unless SDL_VIDEODRIVER names
// another), an off-screen picture of a chosen size (default 1080 × 1920) drawn by the
// RenderService, the silent audio device, and fixed time steps of 1 / the engine's target
// frame rate. Input comes from scripts through the InputQueue; SDL's quit event (Ctrl+C)
// asks to quit.
//
// With keepRealTime, each frame also lasts its frame time (the wait is what is left of it), so work on worker threads
// (downloads, decoding) keeps pace with the game as it would in a window; the engine's
// clocks are stepped by the fixed time either way. Tests leave it off.
#include "platform/backend/Backend.h"
#include "platform/backend/SdlEventTranslator.h"

namespace tx {

struct HeadlessOptions {
    WindowSize size;  // unset: 1080 × 1920
    bool keepRealTime = false;
};

class HeadlessBackend : public Backend {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend() override;

    std::string Name() const override { return "headless"; }
    bool Open(Engine& engine, std::string& error) override;
    void Close() override;
    bool IsOpen() const override { return engine_ != nullptr; }
    double FrameTime() override;
    void Present() override;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Pump();

    HeadlessOptions options_;
    long long nextDueNanos_ = 0;  // keepRealTime: when the next frame is due (steady clock)
    Engine* engine_ = nullptr;
    bool sdlStarted_ = false;
    std::uint64_t pollerId_ = 0;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    SdlEventTranslator translator_;
};

}  // namespace tx
