#pragma once
// Ties disposables to the lifetime of scene objects and components.
//
// Each owner gets one destroy callback, registered the first time something is bound to it;
// the bindings themselves are kept here, so binding and unbinding cost nothing on the object,
// and bindings that ended by themselves are dropped as the owner's list grows. An owner that
// is null or whose destruction is pending counts as gone: what is bound to it ends at once.
// The bindings of an owner end (in the order they were made) when its destruction runs at the
// end of the frame, after its own OnDestroy.
#include <cstddef>
#include <functional>

#include "platform/rx/Disposable.h"

namespace tx {

class Component;
class GameObject;

class ObjectLifetime {
public:
    static bool IsGone(const Component* owner);
    static bool IsGone(const GameObject* owner);

    // Disposes `binding` when `owner` is destroyed (at once when it is gone).
    static void Bind(Component* owner, const Disposable& binding);
    static void Bind(GameObject* owner, const Disposable& binding);

    // Calls `onDestroyed` when `owner` is destroyed (at once, returning an empty handle, when it
    // is gone). Disposing the returned handle first cancels the call.
    static Disposable WhenDestroyed(Component* owner, std::function<void()> onDestroyed);
    static Disposable WhenDestroyed(GameObject* owner, std::function<void()> onDestroyed);

    // Bindings held for `owner` (ended ones may be counted until the next clean-up).
    static std::size_t BindingCount(const Component* owner);
    static std::size_t BindingCount(const GameObject* owner);
};

}  // namespace tx
