/*
 * Keeps the pixel size of the screen and works out from it the orientation and the safe area. Both
 * are computed on request unless set explicitly, so they follow a resize without being refreshed.
 */
#include "platform/render/Screen.h"

#include <algorithm>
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
    // An explicit area was measured in pixels of the old size, so it is dropped, even when the new
    // size is the same.
    hasSafeArea_ = false;
}

ScreenRect Screen::SafeArea() const {
    if (hasSafeArea_) return safeArea_;
    const ScreenInsets in = insets_.Turned(Orientation());
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Insets wider than the screen leave an empty rectangle at the middle of what is left.
    const float left = std::min(in.left, w), bottom = std::min(in.bottom, h);
    // With a width of 100, left 80 and right 50, the rectangle starts at 80 and its width is
    // raised from -30 to 0.
    const float width = std::max(0.0f, w - left - in.right);
    const float height = std::max(0.0f, h - bottom - in.top);
    return {left, bottom, width, height};
}

bool ScreenInsets::Parse(const std::string& text, ScreenInsets& out) {
    float values[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(',', at) : text.size();
        // An empty field fails, as does a missing comma. The fourth field runs to the end of the
        // text, so a fifth value leaves a comma in it and fails the digit test.
        if (end == std::string::npos || end == at) return false;
        const std::string part = text.substr(at, end - at);
        // Letting through at most five digits, with no sign or space, means std::stoi can neither
        // throw nor overflow.
        if (part.find_first_not_of("0123456789") != std::string::npos || part.size() > 5) return false;
        values[i] = static_cast<float>(std::stoi(part));
        if (values[i] > 16384) return false;
        at = end + 1;
    }
    // Written only once all four fields have passed, so a failed parse leaves `out` untouched.
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

// For example, left 0, top 90, right 0, bottom 60 turned to LandscapeLeft gives left 90, top 0,
// right 60, bottom 0.
ScreenInsets ScreenInsets::Turned(ScreenOrientation orientation) const {
    switch (orientation) {
        case ScreenOrientation::PortraitUpsideDown: return {right, bottom, left, top};
        case ScreenOrientation::LandscapeLeft:  // turned a quarter anticlockwise: the top edge is on the left
            return {top, right, bottom, left};
        case ScreenOrientation::LandscapeRight:  // a quarter clockwise: the top edge is on the right
            return {bottom, left, top, right};
        case ScreenOrientation::Portrait: break;
    }
    return *this;
}

ScreenOrientation Screen::Orientation() const {
    if (hasOrientation_) return orientation_;
    return height_ >= width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace tx
