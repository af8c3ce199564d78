#pragma once
// Turns raw pointer input into pointer events on scene objects, once per frame in the
// engine's input phase.
//
// Each mouse button and each finger is a pointer with its own PointerEventData. For a press,
// the nearest hit of RaycastAll decides the target; each event goes to the first object from
// the hit up its parents that has a live handler for it:
//   press    → down, then potential drag (to the drag handler's object)
//   move     → begin drag once the pointer is at least the drag threshold away from where it
//              went down (then up to the pressed object if it is not the dragged one), drag
//   release  → up (to the pressed object), click (only when released over the object whose
//              click handler took the press and no drag began), end drag
// A second finger on the screen makes a pinch: none of the fingers of a pinch clicks.
// SetEnabled(false) (the input locks) stops all processing at once; pointers held at that
// moment are cancelled: the dragged object gets its end drag and the pressed object its up,
// and the release that follows later is ignored, so it never clicks.
//
// Keyboard focus: one object at a time (SetFocus) takes the Text and Key events through its
// TextInputHandler components. A press anywhere but on the focused object (or below it)
// drops the focus before the press is delivered; so does the focused object going away.
// Text and Key events without a focused object, or while the system is off, are dropped.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/ExecuteEvents.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Raycaster.h"

namespace tx {

class Engine;

class EventSystem {
public:
    // The drag threshold is 10 density-independent pixels: 10 screen pixels at 160 dpi.
    static constexpr float kDefaultDragThresholdDp = 10;
    static constexpr float kReferenceDpi = 160;
    // A second press on the same object within this much real time counts up clickCount.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Get();  // the current engine's event system

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // In screen pixels; default 10.
    float PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(float pixels);
    // Scales the threshold to the display: `dp` density-independent pixels at `dpi`.
    void SetDragThresholdForDpi(float dpi, float dp = kDefaultDragThresholdDp);

    void AddRaycaster(Raycaster& raycaster);
    void RemoveRaycaster(Raycaster& raycaster);
    std::size_t RaycasterCount() const { return raycasters_.size(); }

    // Every live object under the point, nearest first (see Raycaster.h for the order).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The nearest hit, or an empty result carrying the point.
    RaycastResult RaycastNearest(Vector2 screenPoint);

    // Delivers a click to the click handlers on `target` itself; false when it has none.
    static bool ExecuteClick(GameObject* target, PointerEventData& data);
    // The same up the hierarchy: the first object from `start` up that takes clicks (or null).
    static GameObject* ExecuteClickInHierarchy(GameObject* start, PointerEventData& data);

    // The data of a pointer the system has seen (null for one it has not).
    std::shared_ptr<PointerEventData> PointerData(int pointerId) const;
    // A pointer is pressed (and not cancelled).
    bool IsPointerPressed(int pointerId) const;

    // The object that takes text entry (null: none). Setting another object, or none, tells the
    // old one's handlers the focus went and the new one's that it came.
    GameObject* Focused() const;
    void SetFocus(GameObject* object);
    // Text entry is wanted now: a live focused object with a text handler. The window back-end
    // switches the window system's text input (and the on-screen keyboard) on and off by it.
    bool WantsTextInput() const;
    // Where the focused object's text shows (see TextInputHandler::TextInputArea).
    bool FocusedTextArea(Vector2& min, Vector2& max) const;

private:
    struct PointerState {
        std::shared_ptr<PointerEventData> data;
        bool upPending = false;       // the pressed object is owed an up
        bool endDragPending = false;  // the dragged object is owed an end drag
        bool ignoreUntilRelease = false;
    };

    void ProcessFrame();
    void Handle(const InputEvent& event);
    PointerState& State(int pointerId, PointerButton button);
    void Press(PointerState& state, Vector2 at, bool partOfPinch);
    void Move(PointerState& state, Vector2 at);
    void Release(PointerState& state, Vector2 at, bool cancelled);
    void Scroll(Vector2 at, Vector2 notches);
    void Cancel(PointerState& state);
    void CancelAll();
    void DeliverText(const InputEvent& event);
    void DropFocusIfGone();
    void Clear(PointerEventData& data);
    bool Stopped() const { return !enabled_; }

    Engine& engine_;
    bool enabled_ = true;
    bool cancelRequested_ = false;
    int dispatching_ = 0;
    float pixelDragThreshold_ = kDefaultDragThresholdDp;
    std::vector<Raycaster*> raycasters_;
    std::map<int, PointerState> pointers_;
    std::shared_ptr<PointerEventData> scrollData_;
    Ref<GameObject> focused_;
};

}  // namespace tx
