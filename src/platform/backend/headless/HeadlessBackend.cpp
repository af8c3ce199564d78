/*
 * Runs the engine without a window, from Open through a per-frame cycle to Close. Open starts SDL,
 * sizes the Screen, enables rendering and registers Pump as an input poller. From then on Pump
 * moves SDL's events into the InputQueue, FrameTime gives a fixed step and Present sleeps if real
 * time is to be kept. Close may be called repeatedly or without a successful Open, which the
 * destructor relies on.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AddressOpener.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"

namespace tx {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
    if (options_.size.IsSet()) {
        width_ = options_.size.width;
        height_ = options_.size.height;
    }
}

HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(Engine& engine, std::string& error) {
    if (engine_) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // SDL picks its video driver during initialisation, so the hint has to be set first.
    if (!driver || !*driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL without a display: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    engine_ = &engine;
    AudioDevice::SetDefaultSettings({AudioOutput::Silent});
    // A headless run never starts a browser; the address it would open is only logged.
    AddressOpener::SetLauncherForTesting([](const std::vector<std::string>& argv, std::string&) {
        Log::Info("headless: no browser is started for \"" + argv.back() + "\"");
        return true;
    });
    Screen::Get().SetScreenSize(width_, height_);
    RenderService::Get().SetEnabled(true);
    // Window and drawable sizes are the same here, so mouse positions are flipped but not scaled.
    translator_.SetGeometry({width_, height_, width_, height_});
    // The poller captures this, so Close has to remove it before the object goes away.
    pollerId_ = engine.Service<InputQueue>().AddPoller([this] { Pump(); });
    Log::Info("headless: " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels, video driver " +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none"));
    return true;
}

void HeadlessBackend::Close() {
    // The services are reached only while our engine is still the current one; comparing the
    // pointers does not dereference engine_, which may have been destroyed by now.
    if (engine_ && Engine::TryCurrent() == engine_) {
        if (InputQueue* queue = engine_->FindService<InputQueue>()) queue->RemovePoller(pollerId_);
        if (RenderService* render = engine_->FindService<RenderService>()) render->SetEnabled(false);
    }
    engine_ = nullptr;
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last part of SDL to go: let SDL release what it holds process-wide (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    sdlStarted_ = false;
}

void HeadlessBackend::Pump() {
    SdlEventTranslator::Outcome outcome = translator_.PollAll();
    for (const InputEvent& event : outcome.input) InputQueue::Feed(event);
    if (outcome.quit) RequestQuit();
}

double HeadlessBackend::FrameTime() {
    const int fps = engine_ && engine_->TargetFrameRate() > 0 ? engine_->TargetFrameRate() : 60;
    return 1.0 / fps;
}

void HeadlessBackend::Present() {
    if (!options_.keepRealTime) return;
    using Clock = std::chrono::steady_clock;
    const long long frame = static_cast<long long>(FrameTime() * 1e9);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    // The frame's own work counts towards its time; a run that fell behind starts afresh.
    if (nextDueNanos_ == 0 || now - nextDueNanos_ > frame) nextDueNanos_ = now;
    // With a frame of 16.67 ms and a stored due time of 100 ms, arriving at 105 sleeps until
    // 116.67; arriving at 120 is more than a frame late, so counting restarts there and the sleep
    // ends at 136.67.
    nextDueNanos_ += frame;
    std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(nextDueNanos_)));
}

}  // namespace tx
