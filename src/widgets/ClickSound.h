#pragma once
// The common click sound that pressed buttons play. The sound subsystem installs the player
// when it starts; until then (and in tests that do not install one) a press is silent.
#include <functional>

namespace tx {

class ClickSound {
public:
    // Plays it through the current engine's player (nothing without one).
    static void Play();
    // Replaces the current engine's player (an empty function makes presses silent).
    static void SetPlayer(std::function<void()> player);
};

}  // namespace tx
