#pragma once
// The size of the screen in pixels, per engine. The back-end sets it (the window's drawable
// size, or the off-screen surface of the headless back-end); cameras map world to screen with it.
#include <string>

namespace tx {

class Engine;

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

// A rectangle of screen pixels, origin at the lower-left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// How far the unsafe edges (a notch, rounded corners, a home bar) reach into the screen, in
// pixels, as on the device held upright (portrait).
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
    // "LEFT,TOP,RIGHT,BOTTOM" in pixels, each 0 to 16384 ("0,90,0,60"); false for anything else.
    static bool Parse(const std::string& text, ScreenInsets& out);
    // These insets with the device turned to `orientation` (portrait: as they are).
    ScreenInsets Turned(ScreenOrientation orientation) const;
};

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

    // The part of the screen clear of notches and rounded corners: a rectangle set with
    // SetSafeArea (until the next resize), else the screen less its insets (turned with the
    // orientation), else the whole screen.
    ScreenRect SafeArea() const;
    void SetSafeArea(ScreenRect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    void ClearSafeArea() { hasSafeArea_ = false; }
    // The device's unsafe edges as held upright; kept across resizes and turns.
    void SetSafeAreaInsets(ScreenInsets insets) { insets_ = insets; }
    ScreenInsets SafeAreaInsets() const { return insets_; }
    // Portrait when the screen is at least as tall as wide, else landscape (left), unless set.
    ScreenOrientation Orientation() const;
    void SetOrientation(ScreenOrientation orientation) {
        orientation_ = orientation;
        hasOrientation_ = true;
    }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    ScreenRect safeArea_;
    bool hasSafeArea_ = false;
    ScreenInsets insets_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool hasOrientation_ = false;
};

}  // namespace tx
