/*
 * Keeps the input state that code can poll: held buttons, press and release edges, touches, wheel
 * and back. EventSystem::ProcessFrame drives it, calling BeginFrame once and then Apply for each
 * queued event, so a value read inside an event handler covers events up to that one. Touches also
 * act as button 0 through PrimaryHeld(), and the first finger in touches_ leads the mouse
 * position. The static getters read the Input of the current engine.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"

namespace tx {

// The event system's constructor only adds its phase hook and asks for Input later, in
// ProcessFrame, so creating it here does not lead back to this constructor.
Input::Input(Engine& engine) {
    // The event system's input phase keeps this state up to date.
    engine.Service<EventSystem>();
}

Input& Input::Get() { return Engine::Current().Service<Input>(); }

int Input::TouchCount() { return static_cast<int>(Get().touches_.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Get().touches_;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return Get().touches_; }
Vector2 Input::MousePosition() { return Get().mousePosition_; }

bool Input::GetMouseButton(int button) {
    if (button < 0 || button > 2) return false;
    const Input& in = Get();
    return button == 0 ? in.PrimaryHeld() : in.mouseHeld_[button];
}

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button <= 2 && Get().downThisFrame_[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button <= 2 && Get().upThisFrame_[button]; }
Vector2 Input::WheelDelta() { return Get().wheel_; }

float Input::PinchZoomFactor() {
    const Input& in = Get();
    // With a step of 1.1, a wheel y of 2 gives 1.21 and -1 gives about 0.91; no wheel movement
    // gives 1, which leaves a scale unchanged.
    return std::pow(in.wheelZoomStep_, in.wheel_.y);
}

Vector2 Input::PinchZoomCenter() { return Get().mousePosition_; }
bool Input::BackPressed() { return Get().back_; }

void Input::SetWheelZoomStep(float factorPerNotch) {
    if (!(factorPerNotch > 0) || !std::isfinite(factorPerNotch)) {
        Log::Warning("Input: wheel zoom step must be a positive number; keeping " + std::to_string(wheelZoomStep_));
        return;
    }
    wheelZoomStep_ = factorPerNotch;
}

void Input::BeginFrame() {
    for (int b = 0; b < 3; ++b) downThisFrame_[b] = upThisFrame_[b] = false;
    wheel_ = {};
    back_ = false;
    // Fingers stay listed across frames; one without a new event reads as stationary with no
    // delta.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::SetHeld(int button, bool held) {
    // The edge is judged on the combined state: releasing the left button while a finger still
    // holds the primary gives no up. A press and release in one frame set both flags. Callers make
    // sure button is 0 to 2.
    const bool before = button == 0 ? PrimaryHeld() : mouseHeld_[button];
    mouseHeld_[button] = held;
    const bool after = button == 0 ? PrimaryHeld() : mouseHeld_[button];
    if (!before && after) downThisFrame_[button] = true;
    if (before && !after) upThisFrame_[button] = true;
}

void Input::Apply(const InputEvent& event) {
    const int button = static_cast<int>(event.button);
    switch (event.type) {
        case InputEventType::MouseDown:
            mousePosition_ = event.position;
            if (button >= 0 && button <= 2) SetHeld(button, true);
            break;
        case InputEventType::MouseUp:
            mousePosition_ = event.position;
            if (button >= 0 && button <= 2) SetHeld(button, false);
            break;
        case InputEventType::MouseMove: mousePosition_ = event.position; break;
        case InputEventType::TouchBegin: {
            // Taken before a stale entry is erased, so a finger that begins again, or a second
            // finger, gives no new down.
            const bool primaryBefore = PrimaryHeld();
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == event.touchId; });
            if (it != touches_.end()) {
                // A begin for a finger that is already down: its end was lost. Start it afresh.
                touches_.erase(it);
            }
            touches_.push_back({event.touchId, event.position, {}, TouchPhase::Began});
            if (touches_.size() == 1) mousePosition_ = event.position;
            if (!primaryBefore) downThisFrame_[0] = true;
            break;
        }
        case InputEventType::TouchMove: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == event.touchId; });
            if (it == touches_.end()) break;  // a finger we never saw go down
            // Must come before the position is overwritten. Several moves in one frame add up: 3
            // and then 2 pixels give a delta of 5.
            it->deltaPosition += event.position - it->position;
            it->position = event.position;
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (it == touches_.begin()) mousePosition_ = event.position;
            break;
        }
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == event.touchId; });
            if (it == touches_.end()) break;
            if (it == touches_.begin()) mousePosition_ = event.position;
            const bool primaryBefore = PrimaryHeld();
            // The finger leaves the list at once. If it was the first, the next in line leads the
            // mouse position from its own next event on.
            touches_.erase(it);
            if (primaryBefore && !PrimaryHeld()) upThisFrame_[0] = true;
            break;
        }
        case InputEventType::Wheel: wheel_ += event.wheel; break;
        case InputEventType::Back: back_ = true; break;
        case InputEventType::Text:
        case InputEventType::Key: break;  // for the focused object (EventSystem)
    }
}

}  // namespace tx
