/*
 * Shows the rendered picture in an SDL window and feeds the window's input to the engine. Open
 * builds the window and renderer and registers Pump as a poller of the InputQueue; Pump then
 * translates the waiting events and feeds them on. In each frame FrameTime must run before
 * Present, because Present measures its wait from the start time FrameTime stored. Close undoes
 * Open from whatever stage it reached, so the failure paths and the destructor share it.
 */
#include "platform/backend/sdl/SdlWindowBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"

namespace tx {

SdlWindowBackend::SdlWindowBackend(WindowOptions options) : options_(std::move(options)) {
    if (!options_.size.IsSet()) options_.size = {kDefaultWidth, kDefaultHeight};
}

SdlWindowBackend::~SdlWindowBackend() { Close(); }

bool SdlWindowBackend::Open(Engine& engine, std::string& error) {
    // A second Open changes nothing, and the engine given first stays in use.
    if (window_) return true;
    // Touches come through as touches; no made-up mouse events for them, nor touches for the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    // Set only once SDL has started, so Close pairs each successful start with one quit.
    sdlStarted_ = true;
    // Without a display SDL may still start a driver that draws nowhere; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A driver that draws nowhere is accepted only when the environment names that same driver:
    // "dummy" with SDL_VIDEODRIVER unset fails, with SDL_VIDEODRIVER=dummy it goes on.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display to open a window on (SDL found only its \"" + driver + "\" video driver)";
        Close();
        return false;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.size.width, options_.size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // SDL's reason is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        Close();
        return false;
    }
    // Set only after window and renderer exist, so a Close on the earlier failures skips the
    // engine's services. ReadSize needs both of them.
    engine_ = &engine;
    ReadSize();
    RenderService::Get().SetEnabled(true);

    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0;
    // The drag threshold is left as it was when the display's DPI is not known.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        EventSystem::Get().SetDragThresholdForDpi(dpi);
    // The callback holds this object, so the id is kept for Close to remove it.
    pollerId_ = engine.Service<InputQueue>().AddPoller([this] { Pump(); });
    // SDL starts with text input on; it is on only while a text field has the focus.
    SDL_StopTextInput();
    textInputOn_ = false;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info("window: " + std::to_string(Screen::Get().Width()) + "x" + std::to_string(Screen::Get().Height()) +
              " pixels, renderer " + (info.name ? info.name : "?") + ", video driver " +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
              (dpi > 0 ? ", " + std::to_string(static_cast<int>(dpi)) + " dpi" : ""));
    // After a reopen the time spent closed must not count as a frame.
    firstFrame_ = true;
    return true;
}

void SdlWindowBackend::Close() {
    // The stored pointer is compared with the current engine before it is used, so an engine that
    // is no longer current is not touched.
    if (engine_ && Engine::TryCurrent() == engine_) {
        if (InputQueue* queue = engine_->FindService<InputQueue>()) queue->RemovePoller(pollerId_);
        if (RenderService* render = engine_->FindService<RenderService>()) render->SetEnabled(false);
    }
    engine_ = nullptr;
    if (textInputOn_) SDL_StopTextInput();
    textInputOn_ = false;
    // Released in the reverse order of creation: the texture belongs to the renderer, and the
    // renderer to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last part of SDL to go: let SDL release what it holds process-wide (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    sdlStarted_ = false;
}

// Needs a live window and renderer. When the renderer gives no usable output size, the window's
// size stands in for it, which makes the scale 1.
void SdlWindowBackend::ReadSize() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight) != 0 || pixelWidth < 1 || pixelHeight < 1) {
        pixelWidth = windowWidth;
        pixelHeight = windowHeight;
    }
    translator_.SetGeometry({windowWidth, windowHeight, pixelWidth, pixelHeight});
    Screen& screen = Screen::Get();
    // The Screen is told only of a real change, so a resize event that leaves the pixel size alone
    // has no effect on it.
    if (screen.Width() != pixelWidth || screen.Height() != pixelHeight) screen.SetScreenSize(pixelWidth, pixelHeight);
}

void SdlWindowBackend::FollowTextInput() {
    const EventSystem& events = EventSystem::Get();
    const bool wanted = events.WantsTextInput();
    // SDL is called only when the wish changes, not at each poll.
    if (wanted != textInputOn_) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOn_ = wanted;
    }
    Vector2 min, max;
    if (!wanted || !events.FocusedTextArea(min, max)) return;
    // Screen pixels (origin lower left) → window units (origin top left).
    const WindowGeometry& g = translator_.Geometry();
    const float sx = static_cast<float>(g.windowWidth) / static_cast<float>(g.pixelWidth > 0 ? g.pixelWidth : 1);
    const float sy = static_cast<float>(g.windowHeight) / static_cast<float>(g.pixelHeight > 0 ? g.pixelHeight : 1);
    SDL_Rect rect;
    rect.x = static_cast<int>(min.x * sx);
    // SDL wants the top edge, which is max.y when y points up. With 1920 pixels over 960 window
    // units, max.y = 1800 gives (1920 - 1800) * 0.5 = 60.
    rect.y = static_cast<int>((static_cast<float>(g.pixelHeight) - max.y) * sy);
    rect.w = static_cast<int>((max.x - min.x) * sx);
    rect.h = static_cast<int>((max.y - min.y) * sy);
    const int key[4] = {rect.x, rect.y, rect.w, rect.h};
    // This runs at each poll, so an unchanged rectangle is not sent again.
    if (std::equal(key, key + 4, textAreaKey_)) return;
    std::copy(key, key + 4, textAreaKey_);
    SDL_SetTextInputRect(&rect);
}

// Text input is switched before polling. The new size is read before the events are fed, so
// whoever handles them sees the current Screen, and a quit is requested only after the batch's
// input has been passed on.
void SdlWindowBackend::Pump() {
    FollowTextInput();
    SdlEventTranslator::Outcome outcome = translator_.PollAll();
    if (outcome.resized) ReadSize();
    for (const InputEvent& event : outcome.input) InputQueue::Feed(event);
    if (outcome.quit) RequestQuit();
}

double SdlWindowBackend::FrameTime() {
    const Clock::time_point now = Clock::now();
    double dt = 0;
    // There is no earlier frame to measure from, so the first step is the nominal one: 1 / target
    // rate, or 1/60 when no rate is set.
    if (firstFrame_) {
        const int fps = engine_ && engine_->TargetFrameRate() > 0 ? engine_->TargetFrameRate() : 60;
        dt = 1.0 / fps;
        firstFrame_ = false;
    } else {
        dt = std::chrono::duration<double>(now - frameStart_).count();
    }
    // The unclamped time is stored, so whatever the limit cuts off is dropped and not carried
    // over: a stall of 0.35 s steps the game by 0.1 s, and the next frame is measured from here.
    frameStart_ = now;
    return dt < 0 ? 0 : dt > kMaxFrameTime ? kMaxFrameTime : dt;
}

void SdlWindowBackend::Present() {
    if (!renderer_) return;
    const Framebuffer& frame = RenderService::Get().Frame();
    if (frame.Width() > 0 && frame.Height() > 0) {
        // A streaming texture has a fixed size, so a picture of another size needs a new one.
        if (!texture_ || textureWidth_ != frame.Width() || textureHeight_ != frame.Height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            // The framebuffer holds R, G, B, A bytes in that order, top row first.
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                         frame.Height());
            textureWidth_ = texture_ ? frame.Width() : 0;
            textureHeight_ = texture_ ? frame.Height() : 0;
            if (!texture_)
                Log::Error(std::string("window: cannot make the picture texture: ") + SDL_GetError());
            else
                SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        // The last argument is the length of a row in bytes, four per pixel: 1080 pixels give
        // 4320.
        if (texture_) SDL_UpdateTexture(texture_, nullptr, frame.Bytes().data(), frame.Width() * 4);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Null rectangles stretch the whole picture over the whole window; without a texture the
    // window stays black.
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);

    // Keep the target frame rate: wait out what is left of this frame.
    const int fps = engine_ && engine_->TargetFrameRate() > 0 ? engine_->TargetFrameRate() : 0;
    if (fps > 0) {
        // Due time counts from FrameTime, so the game's own work is part of it: at 50 fps a frame
        // lasts 20 ms, and 12 ms of work leave a wait of about 8 ms. A late frame does not wait,
        // and later frames do not try to catch up.
        const auto due = frameStart_ +
                         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
}

}  // namespace tx
