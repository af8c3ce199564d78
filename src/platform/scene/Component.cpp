/*
 * Passes a component's switch changes and destroy requests on to the world; without an object, a
 * switch change is only recorded.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace tx {

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) World::Get().Refresh(this);
}

void Component::RequestDestroy() {
    if (IsDestroyPending()) return;
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own (object \"" +
                   (gameObject_ ? gameObject_->Name() : std::string("?")) + "\"); destroy the object instead");
        return;
    }
    // Marked before queueing, so a repeated request returns at the top and does not queue the
    // component again.
    MarkDestroyPending();
    World::Get().QueueDestroy(this);
}

}  // namespace tx
