/*
 * Selects messages by the identity of the object they carry, so another object of the same name
 * does not match.
 */
#include "nodes/EventMessageSetupByReference.h"

namespace tx {

EventMessageSetupByReference::EventMessageSetupByReference() {
    targetEventType = static_cast<std::int32_t>(EventMessageType::PointerEventType);
    targetType = static_cast<std::int32_t>(PointerEventType::PointerClick);
}

void EventMessageSetupByReference::Reflect(TypeInfo<EventMessageSetupByReference>& t) {
    t.Field("target", &EventMessageSetupByReference::target);
}

bool EventMessageSetupByReference::Accepts(const EventMessage& message) const {
    const Object* object = message.passingObject.Get();
    // The null test keeps a message without an object from matching an unset target, as two null
    // pointers compare equal.
    return object && object == target.Get();
}

}  // namespace tx
