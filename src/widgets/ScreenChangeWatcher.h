#pragma once
// Tells the safe-area rectangles when the screen changes: once a frame (in the engine's Frame
// phase) it compares the screen's orientation, size and safe area with what SafeAreaRect last
// recorded and calls its OrientationChanged, ResolutionChanged and SafeAreaChanged handlers.
// The game starts it once (an engine service).
namespace tx {

class Engine;

class ScreenChangeWatcher {
public:
    explicit ScreenChangeWatcher(Engine& engine);
    // Starts watching on the current engine.
    static void Start();
    // One comparison now.
    static void Check();
};

}  // namespace tx
