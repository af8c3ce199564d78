/*
 * Selects messages by the name of the object they carry, as the last condition of the base's
 * filter.
 */
#include "nodes/EventMessageSetupByName.h"

namespace tx {

void EventMessageSetupByName::Reflect(TypeInfo<EventMessageSetupByName>& t) {
    t.Field("targetName", &EventMessageSetupByName::targetName);
    t.Field("startWith", &EventMessageSetupByName::startWith);
}

bool EventMessageSetupByName::Accepts(const EventMessage& message) const {
    const Object* object = message.passingObject.Get();
    if (!object) return false;
    const std::string& name = object->Name();
    if (name == targetName) return true;
    // With targetName "Door", an object named "Door2" passes only if startWith is set.
    return startWith && name.starts_with(targetName);
}

}  // namespace tx
