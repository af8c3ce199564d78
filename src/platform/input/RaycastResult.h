#pragma once
// One object under a screen point, as a raycaster found it.
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/GameObject.h"

namespace tx {

class Raycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    // The raycaster that found the hit; cleared when that raycaster goes away.
    Raycaster* module = nullptr;
    float distance = 0;      // from the camera along the ray, world units: smaller is nearer
    int sortingLayer = 0;    // sorting layer value: higher is drawn in front
    int sortingOrder = 0;    // order within the layer: higher is drawn in front
    int depth = 0;           // interface drawing depth: higher is drawn in front
    int index = 0;           // position in the raycaster's own list
    Vector2 screenPosition;  // the screen point that was cast
    Vector3 worldPosition;   // where the ray met the object
    Vector3 worldNormal;

    GameObject* Object() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace tx
