#pragma once
// The one message record that scene content, scenes, assets, nodes and panels exchange over
// the process-wide broker. A plain value: copies refer to the same object, pointer data and
// callbacks; the message owns none of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "messages/EventTypes.h"
#include "platform/scene/Object.h"

namespace tx {

struct PointerEventData;

struct EventMessage {
    EventMessageType messageType = EventMessageType::UNKNOWN;
    EventTypeValue eventType;
    Ref<Object> passingObject;
    std::shared_ptr<PointerEventData> passingEventData;
    std::string passingString;
    std::string passingString2;
    bool passingBool = false;
    std::int32_t passingInt = 0;
    std::function<void()> callback;
    std::function<void()> callback2;
    std::function<void()> callback3;

    // "<color=yellow>{family}</color> - {event}:{passingString}", a rich-text debug line.
    std::string ToString() const;
    // Same family and the same tagged event.
    bool IsType(EventMessageType type, EventTypeValue event) const;
    // Same family and the same event number, whatever enumeration it is tagged with
    // (filters configured in content store the event as a number).
    bool IsType(EventMessageType type, std::int32_t event) const;
    // This record as a pattern: same family and event, and a passingString that is blank
    // (matches any) or equal to the other's exactly.
    bool CheckMatch(const EventMessage& other) const;
};

}  // namespace tx
