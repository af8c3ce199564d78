/*
 * Holds what does not depend on the kind of back-end: reading a size, running one frame and saving
 * the last picture.
 */
#include "platform/backend/Backend.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace tx {
namespace {

constexpr int kMaxSide = 16384;

bool Side(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "20x30", the rest of
    // "10x20x30", is refused by p == end.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && out >= 1 && out <= kMaxSide;
}

}  // namespace

bool WindowSize::Parse(const std::string& text, WindowSize& out) {
    const std::string_view s(text);
    const auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    // Filled apart from `out`, which keeps its value when either side is refused.
    WindowSize size;
    if (!Side(s.substr(0, x), size.width) || !Side(s.substr(x + 1), size.height)) return false;
    out = size;
    return true;
}

void Backend::RunFrame(Engine& engine) {
    engine.Step(FrameTime());
    Present();
}

bool Backend::SaveRenderedFrame(const std::filesystem::path& path) {
    RenderService& render = RenderService::Get();
    if (render.Frame().Width() == 0) render.RenderNow();
    return render.Frame().SavePng(path);
}

}  // namespace tx
