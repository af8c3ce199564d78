#pragma once
// Lets a scripted run speak in interface terms: its canvas points are points of the
// 1080 × 1920 reference canvas as fitted to the current screen (letterbox included), and
// "tap-object" finds interface objects by their rectangles before it tries the world.
namespace tx {

class ScriptRunner;

class UiScripting {
public:
    static void Attach(ScriptRunner& runner);
};

}  // namespace tx
