#pragma once
// Finds the objects under a screen point for the event system. The interface layer and the
// 2D physics layer each provide one; they register with EventSystem::AddRaycaster.
//
// Order of all hits (nearest first): interface raycasters above world raycasters; then the
// higher SortPriority(); then, hit by hit, higher sorting layer, higher sorting order, higher
// depth, smaller distance; ties keep registration order and the raycaster's own order.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/RaycastResult.h"

namespace tx {

class EventSystem;

enum class RaycasterLayer { World = 0, Interface = 1 };

class Raycaster {
public:
    Raycaster() = default;
    virtual ~Raycaster();
    Raycaster(const Raycaster&) = delete;
    Raycaster& operator=(const Raycaster&) = delete;

    virtual RaycasterLayer Layer() const = 0;
    // Between raycasters of one layer: higher first (a canvas's sort order, a camera's depth).
    virtual int SortPriority() const { return 0; }
    // A raycaster may be registered but off (its canvas switched off).
    virtual bool RaycastActive() const { return true; }
    // Appends the hits under `screenPoint`; gameObject and the sorting fields are its job,
    // the event system fills in module, index and screenPosition.
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) = 0;

    bool IsRegistered() const { return system_ != nullptr; }

private:
    friend class EventSystem;
    EventSystem* system_ = nullptr;
};

}  // namespace tx
