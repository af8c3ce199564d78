#pragma once
// Delivery of pointer events to the handler components of scene objects.
//   Execute<H>(target, data): every live handler H on `target` itself.
//   ExecuteHierarchy<H>(start, data): the first object from `start` up its parents that has a
//   live handler H; returns that object (null when none).
// A live handler is an enabled component on an object active in the hierarchy, with neither
// the component nor any of its objects waiting for destruction. Handlers may destroy objects,
// add or remove components and switch objects off while they run.
#include <vector>

#include "platform/input/PointerHandlers.h"
#include "platform/scene/GameObject.h"

namespace tx {

class ExecuteEvents {
public:
    static bool IsAlive(const GameObject* object);
    static bool CanReceive(const Component* component);

    template <class H>
    static bool HasHandler(const GameObject* object) {
        if (!IsAlive(object)) return false;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->ComponentAt(i);
            if (dynamic_cast<H*>(c) && CanReceive(c)) return true;
        }
        return false;
    }

    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* go = start; go; go = go->ParentObject())
            if (HasHandler<H>(go)) return go;
        return nullptr;
    }

    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data) {
        if (!IsAlive(target)) return false;
        std::vector<Ref<Component>> handlers;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->ComponentAt(i);
            if (dynamic_cast<H*>(c) && CanReceive(c)) handlers.emplace_back(c);
        }
        bool any = false;
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !CanReceive(c)) continue;  // an earlier handler removed or switched it off
            Invoke(*dynamic_cast<H*>(c), data);
            any = true;
        }
        return any;
    }

    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, data);
        return target;
    }

private:
    static void Invoke(PointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); }
    static void Invoke(PointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }
    static void Invoke(PointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); }
    static void Invoke(InitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); }
    static void Invoke(BeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); }
    static void Invoke(DragHandler& h, PointerEventData& d) { h.OnDrag(d); }
    static void Invoke(EndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }
    static void Invoke(ScrollHandler& h, PointerEventData& d) { h.OnScroll(d); }
};

}  // namespace tx
