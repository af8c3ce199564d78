/*
 * Gives callers that hold only a collider the pointer streams of its object. The static calls find
 * or add the component through For and then use its member streams, so all callers for one object
 * share the same subjects. OnDestroy ends those streams.
 */
#include "nodes/ColliderClickObservable.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace tx {

// Reuses a component already on the object, so repeated calls do not stack handlers; asking for a
// stream can therefore change the object.
ColliderClickObservable* ColliderClickObservable::For(Collider2D* collider) {
    GameObject* object = collider ? collider->GetGameObject() : nullptr;
    return object ? object->GetOrAddComponent<ColliderClickObservable>() : nullptr;
}

ColliderClickObservable::PointerStream ColliderClickObservable::OnPointerClickAsObservable(Collider2D* collider) {
    ColliderClickObservable* self = For(collider);
    return self ? self->OnPointerClickAsObservable() : PointerStream::Empty();
}

ColliderClickObservable::PointerStream ColliderClickObservable::OnPointerDownAsObservable(Collider2D* collider) {
    ColliderClickObservable* self = For(collider);
    return self ? self->OnPointerDownAsObservable() : PointerStream::Empty();
}

ColliderClickObservable::PointerStream ColliderClickObservable::OnPointerUpAsObservable(Collider2D* collider) {
    ColliderClickObservable* self = For(collider);
    return self ? self->OnPointerUpAsObservable() : PointerStream::Empty();
}

void ColliderClickObservable::OnDestroy() {
    // A channel nobody asked for holds no subject and is skipped; the others complete, which lets
    // their subscribers finish instead of waiting forever.
    for (Channel* channel : {&click_, &up_, &down_})
        if (*channel) (*channel)->OnCompleted();
}

}  // namespace tx
