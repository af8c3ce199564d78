/*
 * Tests build objects through UiObject or Handler, which attach a recorder component and point it
 * at the fixture's log. Each handler override goes through Record, which appends a "name.event"
 * line and then runs the action stored for that event, if there is one. Feed hands input to the
 * queue, Frame advances the engine, and the test reads the log to see which handlers ran and in
 * what order.
 */
#pragma once
// Handler components that write what they receive into one shared log, and a fixture with an
// engine, an interface and a world raycaster and helpers that feed input and step a frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/GameObject.h"
#include "platform/input/RectRaycaster.h"

namespace tx::test {

using EventLog = std::vector<std::string>;

// Implements no handler interface itself; each derived class picks the interfaces it answers to,
// so a test chooses an object's reactions by the handler type it attaches.
class Recorder : public Component {
public:
    EventLog* log = nullptr;
    // Extra work for one event name ("down", "click", ...), run after the line is logged.
    std::map<std::string, std::function<void(PointerEventData&)>> actions;

protected:
    // On an object named A, "down" logs "A.down". Logging comes before the action, so events that
    // the action sets off appear after this line. The action gets the same data object and may
    // change it. Without a log the action still runs.
    void Record(const char* event, PointerEventData& data) {
        if (log) log->push_back(GetGameObject()->Name() + "." + event);
        auto it = actions.find(event);
        if (it != actions.end()) it->second(data);
    }
};

class Clickable : public Recorder, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    void OnPointerDown(PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(PointerEventData& d) override { Record("up", d); }
    void OnPointerClick(PointerEventData& d) override { Record("click", d); }
};

class ClickOnly : public Recorder, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& d) override { Record("click", d); }
};

class DownOnly : public Recorder, public PointerDownHandler {
public:
    void OnPointerDown(PointerEventData& d) override { Record("down", d); }
};

class Draggable : public Recorder,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& d) override { Record("potential", d); }
    void OnBeginDrag(PointerEventData& d) override { Record("begin", d); }
    void OnDrag(PointerEventData& d) override { Record("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Record("end", d); }
};

class Scrollable : public Recorder, public ScrollHandler {
public:
    void OnScroll(PointerEventData& d) override { Record("scroll", d); }
};

class PointerTest : public ::testing::Test {
protected:
    PointerTest() : ui(RaycasterLayer::Interface), world(RaycasterLayer::World) {
        EventSystem::Get().AddRaycaster(ui);
        EventSystem::Get().AddRaycaster(world);
    }

    template <class T>
    T* Handler(GameObject* object) {
        T* c = object->AddComponent<T>();
        c->log = &log;
        return c;
    }

    // An interface object covering the screen rectangle, with handler T.
    template <class T>
    T* UiObject(const std::string& name, float l, float b, float r, float t, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // The rectangle keeps the default distance, sorting order and depth, so overlapping
        // objects tie on all three.
        ui.Add(go, l, b, r, t);
        return Handler<T>(go);
    }

    static void Feed(const InputEvent& e) { InputQueue::Feed(e); }
    void Frame() { engine.Step(1.0 / 60); }
    void Tap(Vector2 at) {
        // Press and release are both fed before the one frame, so no step runs between them.
        Feed(InputEvent::MouseDown(at));
        Feed(InputEvent::MouseUp(at));
        Frame();
    }
    // Matches whole lines such as "A.click"; it tells neither order nor count.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    Engine engine;
    RectRaycaster ui, world;
    EventLog log;
};

}  // namespace tx::test
