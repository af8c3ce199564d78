#pragma once
// Fires its node on every message of the configured family and event.
#include "nodes/EventMessageSetup.h"

namespace tx {

class EventMessageSetupByActionType : public EventMessageSetup {
protected:
    bool Accepts(const EventMessage&) const override { return true; }
};

}  // namespace tx
