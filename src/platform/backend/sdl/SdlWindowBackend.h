#pragma once
// The game in a window: a resizable, high-DPI aware SDL window (portrait, 540 × 960 window
// units unless a size is given), an SDL renderer (accelerated when there is one, else
// software) that shows the RenderService's picture through a streaming texture, and input
// from SDL's events (see SdlEventTranslator).
//
// The engine's Screen is the drawable size in pixels, read again when the window changes size.
// The drag threshold follows the display's DPI. This is the one place that reads the wall
// clock: each frame steps the engine by the measured time since the previous frame (at most
// kMaxFrameTime, so a stall does not jump the game ahead), and Present() waits out the rest
// of the frame to keep the engine's target frame rate.
//
// Text input (SDL_StartTextInput: key presses as text, input methods, the on-screen keyboard)
// is on only while an object with a text handler has the focus (EventSystem::WantsTextInput),
// with the input method's area next to the focused field.
#include <chrono>
#include <cstdint>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tx {

struct WindowOptions {
    WindowSize size;  // window units; unset: 540 × 960
    std::string title = "Tanxun";
};

class SdlWindowBackend : public Backend {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr double kMaxFrameTime = 0.1;

    explicit SdlWindowBackend(WindowOptions options = {});
    ~SdlWindowBackend() override;

    std::string Name() const override { return "window"; }
    // Fails (with SDL's reason) when there is no display to open a window on.
    bool Open(Engine& engine, std::string& error) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }
    double FrameTime() override;
    void Present() override;

private:
    using Clock = std::chrono::steady_clock;

    void Pump();
    void ReadSize();
    void FollowTextInput();

    WindowOptions options_;
    Engine* engine_ = nullptr;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::uint64_t pollerId_ = 0;
    SdlEventTranslator translator_;
    Clock::time_point frameStart_{};
    bool firstFrame_ = true;
    bool textInputOn_ = false;
    int textAreaKey_[4] = {0, 0, 0, 0};  // the area last given to SDL (window units)
};

}  // namespace tx
