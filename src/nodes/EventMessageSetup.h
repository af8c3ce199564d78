#pragma once
// Base of the setups that fire their node on event messages: any message whose family is
// targetEventType and whose event number within it is targetType (and that passes the
// setup's own condition) is handed to the main loop's next dispatch pass; there it becomes
// lastEvent and the node fires. Every matching message fires the node again.
#include <cstdint>

#include "messages/EventMessage.h"
#include "nodes/NodeSetup.h"
#include "platform/content/TypeInfo.h"

namespace tx {

class EventMessageSetup : public NodeSetup {
public:
    // The family (EventMessageType as a number) and the event number within it.
    std::int32_t targetEventType = 0;
    std::int32_t targetType = 0;

    static void Reflect(TypeInfo<EventMessageSetup>& t);

    void Init(NodeData* nc) override;
    // The message that fired the node most recently (empty until the first).
    const EventMessage& lastEvent() const { return lastEvent_; }

protected:
    // The setup's own condition on a message of the right family and event.
    virtual bool Accepts(const EventMessage& message) const = 0;

private:
    EventMessage lastEvent_;
};

}  // namespace tx
