#pragma once
// The size of the screen in pixels, per engine. The back-end sets it (the window's drawable
// size, or the off-screen surface of the headless back-end); cameras map world to screen with it.
namespace tx {

class Engine;

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit Screen(Engine& engine);

    // The current engine's screen.
    static Screen& Get();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Sizes below one pixel are raised to one (and logged).
    void SetScreenSize(int width, int height);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace tx
