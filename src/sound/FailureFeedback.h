#pragma once
// What a wrong tap feels and sounds like: the failure vibration, unless the player switched
// vibration off (the on/off statistic VibrationMute), then the wrong-tap sound.
namespace tx {

class FailureFeedback {
public:
    // The haptics' failure pattern unless VibrationMute is on; true when a device played it.
    static bool Vibrate();
    // Vibrate(), then the effect sound SoundIds::WrongTap.
    static void WrongTap();
};

}  // namespace tx
