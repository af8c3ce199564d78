#pragma once
// Fires its node on messages of the configured family and event (by default pointer clicks)
// whose passingObject is target. A message without passingObject never matches.
#include "nodes/EventMessageSetup.h"
#include "platform/scene/GameObject.h"

namespace tx {

class EventMessageSetupByReference : public EventMessageSetup {
public:
    EventMessageSetupByReference();

    Ref<GameObject> target;

    static void Reflect(TypeInfo<EventMessageSetupByReference>& t);

protected:
    bool Accepts(const EventMessage& message) const override;
};

}  // namespace tx
