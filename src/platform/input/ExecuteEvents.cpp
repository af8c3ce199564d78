/*
 * Decides whether an object or a component may receive an event now; CanReceive builds on IsAlive.
 */
#include "platform/input/ExecuteEvents.h"

namespace tx {

bool ExecuteEvents::IsAlive(const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    // A parent waiting for destruction rules out its children too.
    for (const GameObject* go = object; go; go = go->ParentObject())
        if (go->IsDestroyPending()) return false;
    return true;
}

bool ExecuteEvents::CanReceive(const Component* component) {
    if (!component || component->IsDestroyPending() || !component->IsActiveAndEnabled()) return false;
    return IsAlive(component->GetGameObject());
}

}  // namespace tx
