#pragma once
// Vibration feedback (an engine service). The game uses one pattern: Failure(), a short
// strong rumble, on a game controller that can rumble or on another SDL haptic device.
//
// Devices are looked for on the first Failure() of an engine (and again after the device in
// use was unplugged). Without one, Failure() does nothing and says so once, at information
// level. Tests switch device lookup off (SetDeviceLookup(false)) or put a rumble of their own
// in place (SetRumbleForTesting), so they never depend on the machine's hardware.
#include <functional>
#include <memory>

namespace tx {

class Engine;

class Haptics {
public:
    // Plays a rumble of `strength` (0..1) for `milliseconds`; false when it could not.
    using Rumble = std::function<bool(float strength, int milliseconds)>;

    // The failure pattern.
    static constexpr float kFailureStrength = 0.8f;
    static constexpr int kFailureMilliseconds = 180;

    explicit Haptics(Engine& engine);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static Haptics& Get();  // the current engine's
    // The failure pattern on the current engine's haptics; true when a device played it.
    static bool Failure();

    bool PlayFailure();
    // Whether SDL is asked for devices (on unless switched off).
    void SetDeviceLookup(bool lookup) { lookup_ = lookup; }
    // Replaces the device (null restores SDL).
    void SetRumbleForTesting(Rumble rumble) { testRumble_ = std::move(rumble); }
    bool HasDevice() const;

private:
    class Device;

    bool FindDevice();
    void ReportNoDevice(const char* why);

    bool lookup_ = true;
    bool reportedNoDevice_ = false;
    bool sdlStarted_ = false;
    Rumble testRumble_;
    std::unique_ptr<Device> device_;
};

}  // namespace tx
