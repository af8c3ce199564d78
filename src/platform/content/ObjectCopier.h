#pragma once
// Copies a tree of scene objects: every object (name, switch, local transform, children in
// order) and every component with every registered field. References that point inside the
// copied tree are pointed at the copy's objects; references pointing outside keep pointing
// there. The copy is put together lifeless and then attached under `parent` (null: a root of
// the live scene); attaching it to the live scene is when its components are created,
// enabled and, on the next frame, started. Copying a template (held in a holder scene) and
// copying a live object work the same way.
//
// Components of unregistered types cannot be copied: an error names the object and the type,
// the component is left out (references to it read empty in the copy) and the copy goes on.
#include <unordered_map>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/GameObject.h"

namespace tx {

class ObjectCopier {
public:
    // Each original object and component → its copy (null for a component left out).
    using CopyMap = std::unordered_map<const Object*, Object*>;

    // The copy keeps the original's local position, rotation and scale under its new parent.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, CopyMap* map = nullptr);
    // The copy is placed at this world position and rotation.
    static GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr, CopyMap* map = nullptr);
    // Copies the component's object; returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& component, Transform* parent = nullptr) {
        CopyMap map;
        if (!Instantiate(*component.GetGameObject(), parent, &map)) return nullptr;
        auto it = map.find(&component);
        return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    // Copies every registered field of `from` into `to` (two objects of the registered type of
    // `from`), pointing references through `map` where it holds them. False when the type is
    // not registered or `to` is of another type.
    static bool CopyFields(const Object& from, Object& to, const CopyMap& map = {});

private:
    static GameObject* Copy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CopyMap* map);
};

// Shorthands for the game.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return ObjectCopier::Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return ObjectCopier::Instantiate(original, position, rotation, parent);
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Transform* parent = nullptr) {
    return ObjectCopier::Instantiate(component, parent);
}

}  // namespace tx
