#pragma once
// What runs the game on a machine: a window (SdlWindowBackend) or nothing on screen
// (HeadlessBackend). main picks one; the game code is the same.
//
// Open() sets the engine's Screen to the picture size, switches the RenderService on and
// starts feeding input through the InputQueue. Each frame, RunFrame() steps the engine with
// the back-end's frame time and then presents the picture. The picture of the last frame is
// RenderService's Frame(); Screenshot() writes it as a PNG.
#include <filesystem>
#include <string>

namespace tx {

class Engine;

// A picture size in pixels ("--window-size WxH"); 0 × 0 means the back-end's default.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool IsSet() const { return width > 0 && height > 0; }
    // "540x960" → 540 × 960; false for anything else (both at least 1, at most 16384).
    static bool Parse(const std::string& text, WindowSize& out);
};

class Backend {
public:
    Backend() = default;
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    virtual std::string Name() const = 0;
    // Opens for `engine`; false with `error` telling why (nothing is left open then).
    virtual bool Open(Engine& engine, std::string& error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // One frame: the engine steps by FrameTime() (input is pumped in its input phase), then Present().
    void RunFrame(Engine& engine);
    // The time to step the next frame with, in seconds.
    virtual double FrameTime() = 0;
    // After a frame: shows the picture and keeps the frame rate.
    virtual void Present() = 0;

    // The window was closed, or the process was asked to stop (Ctrl+C).
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // The picture last drawn as a PNG; false (and logged) when it cannot be written.
    virtual bool Screenshot(const std::filesystem::path& path) { return SaveRenderedFrame(path); }
    // The current engine's RenderService frame as a PNG (drawn first when nothing was drawn yet).
    static bool SaveRenderedFrame(const std::filesystem::path& path);

protected:
    bool quitRequested_ = false;
};

}  // namespace tx
