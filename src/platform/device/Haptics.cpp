/*
 * Plays one fixed rumble through SDL and keeps the device open for the next one. PlayFailure uses
 * the test rumble if there is one; otherwise FindDevice reuses the attached device, or starts SDL
 * if needed and scans for a new one, and Device::Rumble plays on it. device_ owns the open SDL
 * handle, so it has to go before the SDL subsystems are shut down.
 */
#include "platform/device/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {

// A game controller that can rumble, or another SDL haptic device with rumble support.
class Haptics::Device {
public:
    // Controllers come first, other haptic devices second; the first that can rumble wins, and
    // opened ones that cannot are closed again. The returned Device owns exactly one handle,
    // controller_ or haptic_.
    static std::unique_ptr<Device> Open() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* controller = SDL_GameControllerOpen(i);
            if (!controller) continue;
            if (SDL_GameControllerHasRumble(controller)) {
                auto device = std::unique_ptr<Device>(new Device());
                device->controller_ = controller;
                device->name_ = SDL_GameControllerName(controller) ? SDL_GameControllerName(controller)
                                                                   : "game controller";
                return device;
            }
            SDL_GameControllerClose(controller);
        }
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (!haptic) continue;
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                auto device = std::unique_ptr<Device>(new Device());
                device->haptic_ = haptic;
                device->name_ = SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device";
                return device;
            }
            SDL_HapticClose(haptic);
        }
        return nullptr;
    }

    ~Device() {
        if (controller_) SDL_GameControllerClose(controller_);
        if (haptic_) SDL_HapticClose(haptic_);
    }

    bool Attached() const {
        // Only a controller is asked whether it is still plugged in; an open haptic device counts
        // as attached.
        return controller_ ? SDL_GameControllerGetAttached(controller_) == SDL_TRUE : haptic_ != nullptr;
    }

    bool Rumble(float strength, int milliseconds) {
        strength = std::clamp(strength, 0.0f, 1.0f);
        if (controller_) {
            // The clamp keeps this within 16 bits: 0.8 gives 52428, sent to both motors alike.
            auto level = static_cast<Uint16>(std::lround(strength * 0xFFFF));
            return SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(milliseconds)) == 0;
        }
        return haptic_ && SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds)) == 0;
    }

    const std::string& Name() const { return name_; }

private:
    Device() = default;
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
    std::string name_;
};

Haptics::Haptics(Engine&) {}

Haptics::~Haptics() {
    // Explicit, because members are destroyed after this body, when the SDL subsystems would
    // already be shut down.
    device_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

Haptics& Haptics::Get() { return Engine::Current().Service<Haptics>(); }

bool Haptics::Failure() { return Get().PlayFailure(); }

// Does not search: without a test rumble it stays false until a FindDevice call has found a
// device.
bool Haptics::HasDevice() const { return testRumble_ || device_; }

void Haptics::ReportNoDevice(const char* why) {
    // The flag is not cleared again, so there is one message per Haptics object, whatever the
    // later reason.
    if (reportedNoDevice_) return;
    reportedNoDevice_ = true;
    Log::Info(std::string("haptics: ") + why + "; vibration is skipped");
}

bool Haptics::FindDevice() {
    if (device_ && device_->Attached()) return true;
    device_.reset();
    if (!lookup_) {
        ReportNoDevice("device lookup is off");
        return false;
    }
    // A failed start leaves the flag false: the next rumble tries again, and the destructor does
    // not quit what never started.
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
            ReportNoDevice((std::string("no haptics support (") + SDL_GetError() + ")").c_str());
            return false;
        }
        sdlStarted_ = true;
    }
    SDL_GameControllerUpdate();
    device_ = Device::Open();
    if (!device_) {
        ReportNoDevice("no game controller or haptic device that can rumble");
        return false;
    }
    Log::Info("haptics: vibrating through \"" + device_->Name() + "\"");
    return true;
}

bool Haptics::PlayFailure() {
    if (testRumble_) return testRumble_(kFailureStrength, kFailureMilliseconds);
    if (!FindDevice()) return false;
    if (device_->Rumble(kFailureStrength, kFailureMilliseconds)) return true;
    Log::Warning("haptics: \"" + device_->Name() + "\" did not rumble: " + SDL_GetError());
    return false;
}

}  // namespace tx
