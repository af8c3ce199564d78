/*
 * Formats a message as a debug line and tests it against a type or a pattern; the tests read only
 * family, event and passingString, so messages differing in other fields still match.
 */
#include "messages/EventMessage.h"

#include <algorithm>
#include <cctype>

#include "platform/core/TextFormat.h"

namespace tx {

std::string EventMessage::ToString() const {
    return TextFormat::Format("<color=yellow>{0}</color> - {1}:{2}", tx::ToString(messageType), eventType.Name(),
                              passingString);
}

bool EventMessage::IsType(EventMessageType type, EventTypeValue event) const {
    return messageType == type && eventType == event;
}

bool EventMessage::IsType(EventMessageType type, std::int32_t event) const {
    return messageType == type && eventType.value == event;
}

bool EventMessage::CheckMatch(const EventMessage& other) const {
    if (messageType != other.messageType || !(eventType == other.eventType)) return false;
    // An empty pattern counts as blank too, since all_of is true over no characters. The unsigned
    // char keeps isspace defined for UTF-8 bytes.
    const bool blank = std::all_of(passingString.begin(), passingString.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    return blank || passingString == other.passingString;
}

}  // namespace tx
