/*
 * Turns a frame's queued raw input into press, click, drag, scroll and text events on scene
 * objects. The input phase hook runs ProcessFrame, which updates Input and then lets Handle route
 * the event to Press, Move, Release, Scroll or DeliverText. Targets come from RaycastAll and the
 * parent walk in ExecuteEvents. Handlers may call back into this class during a delivery, so the
 * flags in PointerState record what an object is still owed and Stopped() is tested between
 * deliveries. Switching off inside a handler is deferred through dispatching_ and cancelRequested_
 * until the event has been handled.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputQueue.h"
#include "platform/input/TextInputHandler.h"

namespace tx {
namespace {

int MousePointerId(PointerButton button) {
    switch (button) {
        case PointerButton::Right: return PointerEventData::kMouseRight;
        case PointerButton::Middle: return PointerEventData::kMouseMiddle;
        case PointerButton::Left: break;
    }
    return PointerEventData::kMouseLeft;
}

float DistanceSquared(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Sort keys of one hit, taken while its raycaster is known to be alive.
struct Keyed {
    RaycastResult hit;
    int layer;
    int priority;
};

// True when a goes in front of b. The larger layer, priority, sorting layer, sorting order and
// depth win, in that sequence, and the smaller distance decides last. Hits of one raycaster share
// layer and priority, so those are compared only across raycasters. With all earlier keys equal,
// sorting order 5 beats 2 even when its hit is farther away.
bool Nearer(const Keyed& a, const Keyed& b) {
    if (a.hit.module != b.hit.module) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.priority != b.priority) return a.priority > b.priority;
    }
    if (a.hit.sortingLayer != b.hit.sortingLayer) return a.hit.sortingLayer > b.hit.sortingLayer;
    if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
    if (a.hit.depth != b.hit.depth) return a.hit.depth > b.hit.depth;
    return a.hit.distance < b.hit.distance;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Input, [this] { ProcessFrame(); });
}

// Raycasters are held by plain pointer and may outlive the system. Their back pointer is cleared
// because AddRaycaster calls through it when a raycaster changes systems.
EventSystem::~EventSystem() {
    for (Raycaster* r : raycasters_) r->system_ = nullptr;
}

EventSystem& EventSystem::Get() { return Engine::Current().Service<EventSystem>(); }

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) return;
    // Held pointers are cancelled; inside a delivery that waits until the handler returns.
    if (dispatching_ > 0)
        cancelRequested_ = true;
    else
        CancelAll();
}

void EventSystem::SetPixelDragThreshold(float pixels) {
    // The negated comparison also rejects NaN, for which >= is false; isfinite then catches
    // infinity.
    if (!(pixels >= 0) || !std::isfinite(pixels)) {
        Log::Warning("EventSystem: drag threshold must be zero or more pixels; keeping " +
                     std::to_string(pixelDragThreshold_));
        return;
    }
    pixelDragThreshold_ = pixels;
}

void EventSystem::SetDragThresholdForDpi(float dpi, float dp) {
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        Log::Warning("EventSystem: screen dpi must be a positive number (got " + std::to_string(dpi) +
                     "); drag threshold unchanged");
        return;
    }
    // At 320 dpi the default 10 dp become 10 * 320 / 160 = 20 pixels. The setter rejects a
    // negative or non-finite result.
    SetPixelDragThreshold(std::round(dp * dpi / kReferenceDpi));
}

// A raycaster belongs to one system at a time, so adding it here first removes it from a former
// one. List position matters: the stable sort in RaycastAll leaves full ties in registration
// order.
void EventSystem::AddRaycaster(Raycaster& raycaster) {
    if (raycaster.system_ == this) return;
    if (raycaster.system_) raycaster.system_->RemoveRaycaster(raycaster);
    raycaster.system_ = this;
    raycasters_.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(Raycaster& raycaster) {
    if (raycaster.system_ != this) return;
    raycaster.system_ = nullptr;
    std::erase(raycasters_, &raycaster);
    // Stored hits must not point at a raycaster that may be gone.
    auto forget = [&](RaycastResult& hit) {
        if (hit.module == &raycaster) hit.module = nullptr;
    };
    for (auto& [id, state] : pointers_) {
        forget(state.data->pointerCurrentRaycast);
        forget(state.data->pointerPressRaycast);
    }
    if (scrollData_) forget(scrollData_->pointerCurrentRaycast);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Keyed> keyed;
    // A raycaster may add or remove raycasters while it runs: walk a copy, skip the removed.
    const std::vector<Raycaster*> casters = raycasters_;
    std::vector<RaycastResult> hits;
    for (Raycaster* r : casters) {
        if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) continue;
        if (!r->RaycastActive()) continue;
        hits.clear();
        r->Raycast(screenPoint, hits);
        // Raycast itself may have removed this raycaster; its hits are then dropped before Layer()
        // and SortPriority() are called on it.
        if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) continue;
        const int layer = static_cast<int>(r->Layer());
        const int priority = r->SortPriority();
        int index = 0;
        for (RaycastResult& hit : hits) {
            hit.module = r;
            // Numbering runs before the liveness test, so indices can have gaps: of three hits
            // with a dead middle one, 0 and 2 remain.
            hit.index = index++;
            hit.screenPosition = screenPoint;
            if (!ExecuteEvents::IsAlive(hit.Object())) continue;
            keyed.push_back({hit, layer, priority});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), Nearer);
    std::vector<RaycastResult> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.hit));
    return out;
}

RaycastResult EventSystem::RaycastNearest(Vector2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    if (!all.empty()) return all.front();
    RaycastResult none;
    none.screenPosition = screenPoint;
    return none;
}

bool EventSystem::ExecuteClick(GameObject* target, PointerEventData& data) {
    return ExecuteEvents::Execute<PointerClickHandler>(target, data);
}

GameObject* EventSystem::ExecuteClickInHierarchy(GameObject* start, PointerEventData& data) {
    return ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(start, data);
}

std::shared_ptr<PointerEventData> EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.data;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data->pressed;
}

GameObject* EventSystem::Focused() const { return focused_.Get(); }

namespace {

// Collects the live text handlers first and calls them afterwards through Ref, because a handler
// may remove components or switch objects off. Each is tested again right before its call.
template <class Fn>
void EachTextHandler(GameObject* object, Fn&& fn) {
    if (!ExecuteEvents::IsAlive(object)) return;
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (dynamic_cast<TextInputHandler*>(c) && ExecuteEvents::CanReceive(c)) handlers.emplace_back(c);
    }
    for (const auto& ref : handlers)
        if (Component* c = ref.Get(); c && ExecuteEvents::CanReceive(c)) fn(*dynamic_cast<TextInputHandler*>(c));
}

}  // namespace

void EventSystem::SetFocus(GameObject* object) {
    GameObject* old = focused_.Get();
    if (old == object) return;
    // Stored before anyone is told, so handlers that ask Focused() see the new object and a nested
    // SetFocus starts from the current state.
    focused_ = Ref<GameObject>(object);
    if (old) EachTextHandler(old, [](TextInputHandler& h) { h.OnFocusChanged(false); });
    // A handler of the old object may have moved the focus on already.
    if (object && focused_.Get() == object)
        EachTextHandler(object, [](TextInputHandler& h) { h.OnFocusChanged(true); });
}

bool EventSystem::WantsTextInput() const {
    return enabled_ && ExecuteEvents::HasHandler<TextInputHandler>(focused_.Get());
}

bool EventSystem::FocusedTextArea(Vector2& min, Vector2& max) const {
    bool found = false;
    EachTextHandler(focused_.Get(), [&](TextInputHandler& h) {
        if (!found) found = h.TextInputArea(min, max);
    });
    return found;
}

void EventSystem::DropFocusIfGone() {
    if (focused_.Get() && !ExecuteEvents::HasHandler<TextInputHandler>(focused_.Get())) SetFocus(nullptr);
    if (!focused_.Get()) focused_.Reset();
}

void EventSystem::DeliverText(const InputEvent& event) {
    DropFocusIfGone();
    GameObject* target = focused_.Get();
    if (!target) return;
    EachTextHandler(target, [&](TextInputHandler& h) {
        if (event.type == InputEventType::Text)
            h.OnTextInput(event.text);
        else
            h.OnKeyInput(event.key);
    });
}

// Empties the queue even while the system is off, so events from that time are not replayed once
// it is on again; Input still records them. BeginFrame must clear the per-frame state before the
// first Apply fills it.
void EventSystem::ProcessFrame() {
    Input& input = engine_.Service<Input>();
    std::vector<InputEvent> events = engine_.Service<InputQueue>().TakeAll();
    input.BeginFrame();
    DropFocusIfGone();
    for (const InputEvent& event : events) {
        // Applied before the event is handled, so handlers that poll Input see the state up to
        // this event and the pinch test in Handle counts the new finger.
        input.Apply(event);
        if (!enabled_) continue;
        ++dispatching_;
        Handle(event);
        --dispatching_;
        // SetEnabled(false) from a handler left its request here. If a handler switched the system
        // on again in the meantime, held pointers carry on and nothing is cancelled.
        if (cancelRequested_) {
            cancelRequested_ = false;
            if (!enabled_) CancelAll();
        }
    }
}

// Creates the entry on first use. Entries are kept after a release, so lastPress, clickTime and
// clickCount carry over to the next press with the same id.
EventSystem::PointerState& EventSystem::State(int pointerId, PointerButton button) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        auto data = std::make_shared<PointerEventData>();
        data->pointerId = pointerId;
        data->button = button;
        it = pointers_.emplace(pointerId, PointerState{std::move(data)}).first;
    }
    return it->second;
}

void EventSystem::Handle(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::MouseDown:
            Press(State(MousePointerId(event.button), event.button), event.position, false);
            break;
        case InputEventType::MouseUp:
            Release(State(MousePointerId(event.button), event.button), event.position, false);
            break;
        case InputEventType::MouseMove:
            for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
                if (Stopped()) return;
                Move(State(MousePointerId(b), b), event.position);
            }
            break;
        case InputEventType::TouchBegin: {
            if (event.touchId < 0) {
                Log::Warning("EventSystem: touch id " + std::to_string(event.touchId) + " is negative; touch ignored");
                return;
            }
            // Input already counts this finger: more than one on the screen is a pinch.
            const bool pinch = Input::TouchCount() > 1;
            if (pinch) {
                // Fingers already down lose their click as well, and lifting one does not restore
                // it: with fingers 0 and 1 down, neither clicks, even if 1 leaves long before 0.
                for (auto& [id, state] : pointers_)
                    if (id >= 0 && state.data->pressed) state.data->eligibleForClick = false;
            }
            Press(State(event.touchId, PointerButton::Left), event.position, pinch);
            break;
        }
        case InputEventType::TouchMove:
            if (event.touchId >= 0) Move(State(event.touchId, PointerButton::Left), event.position);
            break;
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel:
            if (event.touchId >= 0)
                Release(State(event.touchId, PointerButton::Left), event.position,
                        event.type == InputEventType::TouchCancel);
            break;
        case InputEventType::Wheel: Scroll(Input::MousePosition(), event.wheel); break;
        case InputEventType::Back: break;
        case InputEventType::Text:
        case InputEventType::Key: DeliverText(event); break;
    }
}

void EventSystem::Press(PointerState& state, Vector2 at, bool partOfPinch) {
    PointerEventData& data = *state.data;
    auto keep = state.data;  // the map entry may move if handlers press other pointers
    if (data.pressed || state.upPending || state.endDragPending) {
        // Down again without an up in between (the release was lost): close the old press.
        Cancel(state);
        if (Stopped()) return;
    }
    // Cancel above may just have set this; left on, it would make Move ignore the new press and
    // Release swallow its end.
    state.ignoreUntilRelease = false;

    data.delta = at - data.position;
    data.position = at;
    data.pressPosition = at;
    data.scrollDelta = {};
    data.pointerCurrentRaycast = RaycastNearest(at);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressed = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.eligibleForClick = !partOfPinch;

    GameObject* hit = data.pointerCurrentRaycast.Object();
    // A press on the focused object or anything below it keeps the focus. Otherwise the focus goes
    // first, and since its handlers may destroy the object that was hit, the hit is read again.
    if (GameObject* focused = focused_.Get()) {
        bool inside = false;
        for (GameObject* go = hit; go && !inside; go = go->ParentObject()) inside = go == focused;
        if (!inside) {
            SetFocus(nullptr);
            if (Stopped()) return;
            hit = data.pointerCurrentRaycast.Object();
        }
    }
    GameObject* down = ExecuteEvents::GetEventHandler<PointerDownHandler>(hit);
    GameObject* click = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    GameObject* press = down ? down : click;

    const double now = engine_.RealtimeSinceStartup();
    GameObject* clickKey = click ? click : press;  // what Clear() keeps as lastPress
    // The gap runs from press to press. Presses on one object at 1.0, 1.2 and 1.6 seconds, each
    // released in between, count 1, 2 and 1, since 0.4 is not below 0.3.
    if (clickKey && clickKey == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = press;
    data.rawPointerPress = hit;
    data.pointerClick = click;
    data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
    // Set before the down event goes out: if its handler switches the system off, the cancel still
    // delivers the matching up.
    state.upPending = press != nullptr;
    state.endDragPending = false;

    if (down) ExecuteEvents::Execute<PointerDownHandler>(down, data);
    if (Stopped()) return;
    // A handler can clear useDragThreshold here, which lets the drag begin without covering the
    // threshold distance.
    if (GameObject* drag = data.pointerDrag.Get()) ExecuteEvents::Execute<InitializePotentialDragHandler>(drag, data);
}

void EventSystem::Move(PointerState& state, Vector2 at) {
    auto keep = state.data;
    PointerEventData& data = *state.data;
    data.delta = at - data.position;
    data.position = at;
    if (!data.pressed || state.ignoreUntilRelease) return;
    if (!data.IsPointerMoving()) return;
    data.pointerCurrentRaycast = RaycastNearest(at);

    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !ExecuteEvents::IsAlive(drag)) return;
    if (!data.dragging) {
        const float threshold = pixelDragThreshold_;
        // With a threshold of 10, a pointer 6 across and 8 down from its press point gives 36 + 64
        // = 100, which is not less than 100, so the drag begins; 6 and 7 give 85 and it does not.
        if (data.useDragThreshold && DistanceSquared(at, data.pressPosition) < threshold * threshold) return;
        data.dragging = true;
        data.eligibleForClick = false;
        // Recorded before the begin event, so that a handler switching the system off there still
        // leads to an end drag.
        state.endDragPending = true;
        ExecuteEvents::Execute<BeginDragHandler>(drag, data);
        if (Stopped() || !data.pressed) return;
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            // The drag took over the press (a button inside a scrolling list): the button is released.
            GameObject* press = data.pointerPress.Get();
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
            if (state.upPending) {
                state.upPending = false;
                ExecuteEvents::Execute<PointerUpHandler>(press, data);
                if (Stopped() || !data.pressed) return;
            }
        }
    }
    // The first drag event follows the begin event within the same move. The object is read again
    // because the handlers above may have destroyed or replaced it.
    drag = data.pointerDrag.Get();
    if (drag) ExecuteEvents::Execute<DragHandler>(drag, data);
}

void EventSystem::Release(PointerState& state, Vector2 at, bool cancelled) {
    auto keep = state.data;
    PointerEventData& data = *state.data;
    data.delta = at - data.position;
    data.position = at;
    // The press behind this release was cancelled and has already had its up and end drag.
    if (state.ignoreUntilRelease) {
        state.ignoreUntilRelease = false;
        return;
    }
    if (!data.pressed) return;
    // Cleared before any event goes out, so IsPointerPressed answers false inside the handlers,
    // and finding it true at the end means the pointer was pressed anew.
    data.pressed = false;
    data.pointerCurrentRaycast = RaycastNearest(at);
    // Found before the up event, whose handler may change the scene. Through the parent walk,
    // releasing over a button's label still finds the button, unless the label takes clicks
    // itself.
    GameObject* releaseClick = ExecuteEvents::GetEventHandler<PointerClickHandler>(data.pointerCurrentRaycast.Object());
    const bool clicks = !cancelled && data.eligibleForClick && releaseClick && releaseClick == data.pointerClick.Get();

    if (state.upPending) {
        // The flag is cleared before its event is sent, so a cancel that follows cannot send the
        // same event twice.
        state.upPending = false;
        ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.Get(), data);
    }
    // Switched off by a handler: nothing more is delivered (the cancel owes the end drag).
    if (clicks && !Stopped()) ExecuteEvents::Execute<PointerClickHandler>(data.pointerClick.Get(), data);
    if (state.endDragPending && !Stopped()) {
        state.endDragPending = false;
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(), data);
    }
    // Unless a handler pressed it again meanwhile, or the cancel still owes the end drag.
    if (!data.pressed && !state.endDragPending) Clear(data);
}

// Scrolling has its own data, although it shares the left button's id, so turning the wheel during
// a press or drag leaves the press data alone.
void EventSystem::Scroll(Vector2 at, Vector2 notches) {
    if (!scrollData_) {
        scrollData_ = std::make_shared<PointerEventData>();
        scrollData_->pointerId = PointerEventData::kMouseLeft;
    }
    auto keep = scrollData_;
    PointerEventData& data = *keep;
    data.position = at;
    data.scrollDelta = notches;
    data.pointerCurrentRaycast = RaycastNearest(at);
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(data.pointerCurrentRaycast.Object(), data);
}

void EventSystem::Clear(PointerEventData& data) {
    data.lastPress = data.pointerClick.Get() ? data.pointerClick : data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    data.eligibleForClick = false;
}

// Delivers what the flags say is owed, up before end drag, and no click. Stopped() is not tested,
// because CancelAll runs this while the system is off.
void EventSystem::Cancel(PointerState& state) {
    auto keep = state.data;
    PointerEventData& data = *state.data;
    const bool wasPressed = data.pressed;
    data.pressed = false;
    data.eligibleForClick = false;
    if (state.upPending) {
        state.upPending = false;
        ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.Get(), data);
    }
    if (state.endDragPending) {
        state.endDragPending = false;
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(), data);
    }
    if (!data.pressed) {
        Clear(data);
        // Only a pointer that was still down has a release to come. When Release had already
        // cleared pressed, there is none left to ignore.
        if (wasPressed) state.ignoreUntilRelease = true;
    }
}

void EventSystem::CancelAll() {
    // Raised so that SetEnabled(false) from a handler called here only records a request instead
    // of starting a second CancelAll; the request is dropped at the end.
    ++dispatching_;
    std::vector<int> ids;
    for (auto& [id, state] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        PointerState& state = it->second;
        if (state.data->pressed || state.upPending || state.endDragPending) Cancel(state);
    }
    --dispatching_;
    cancelRequested_ = false;
}

}  // namespace tx
