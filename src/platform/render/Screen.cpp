/*
 * Keeps the pixel size that rendering follows, with a safe area and an orientation that are worked
 * out from it until they are set.
 */
#include "platform/render/Screen.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {

Screen::Screen(Engine&) {}

Screen& Screen::Get() { return Engine::Current().Service<Screen>(); }

void Screen::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1)
        Log::Warning("Screen: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not a picture; using at least 1x1");
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    // A safe area measured for the old size is dropped, so set the size first and the safe area
    // after it.
    hasSafeArea_ = false;
}

ScreenRect Screen::SafeArea() const {
    if (hasSafeArea_) return safeArea_;
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

ScreenOrientation Screen::Orientation() const {
    // Unlike the safe area, an orientation once set survives a resize.
    if (hasOrientation_) return orientation_;
    return height_ >= width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace tx
