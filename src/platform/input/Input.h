#pragma once
// Per-frame input state, updated in the engine's input phase from the raw events of the
// InputQueue (before any pointer event of that frame is delivered, and also while the event
// system is switched off).
//
// Mouse button 0 also reads as held while any finger is on the screen, and the mouse position
// follows the first finger, so code written for the mouse works on phones. The mouse wheel
// zooms like a pinch: PinchZoomFactor() is the zoom of this frame (1 = none), centred at
// PinchZoomCenter(), the cursor. Two-finger pinches are read from the touch positions.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace tx {

class Engine;

class Input {
public:
    explicit Input(Engine& engine);

    static Input& Get();  // the current engine's input state

    static int TouchCount();           // fingers on the screen now
    static Touch GetTouch(int index);  // in the order the fingers went down; out of range: a blank touch
    static const std::vector<Touch>& Touches();
    static Vector2 MousePosition();
    // 0 left (or any finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // went down during this frame
    static bool GetMouseButtonUp(int button);    // was released during this frame
    static Vector2 WheelDelta();                 // wheel notches of this frame
    static float PinchZoomFactor();
    static Vector2 PinchZoomCenter();
    static bool BackPressed();  // Esc / back key during this frame

    // Zoom per wheel notch (default 1.1: one notch away zooms in by 10 %).
    float WheelZoomStep() const { return wheelZoomStep_; }
    void SetWheelZoomStep(float factorPerNotch);

    // Called by the event system in the input phase.
    void BeginFrame();
    void Apply(const InputEvent& event);

private:
    bool PrimaryHeld() const { return mouseHeld_[0] || !touches_.empty(); }
    void SetHeld(int button, bool held);

    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    bool mouseHeld_[3] = {false, false, false};
    bool downThisFrame_[3] = {false, false, false};
    bool upThisFrame_[3] = {false, false, false};
    Vector2 wheel_;
    bool back_ = false;
    float wheelZoomStep_ = 1.1f;
};

}  // namespace tx
