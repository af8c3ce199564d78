/*
 * Turns event families and event numbers into readable names. EventTypeValue::Name picks a lookup
 * by the family tag; a null from the lookup means the number has no name, and the number itself is
 * written instead.
 */
#include "messages/EventTypes.h"

namespace tx {
namespace {

const char* BaseName(std::int32_t v) {
    static const char* names[] = {"UNKNOWN",         "AssetsLoaded",      "AssetsReleased",     "StartEnterScene",
                                  "SceneLoaded",     "SceneInstantiated", "SceneReleased",      "SceneObjectStart",
                                  "SceneObjectInit", "SceneObjectEnable", "SceneObjectDisable", "SceneObjectDestroy"};
    // The event number is the index into the table, so the rows must keep the enum's order and the
    // bound must grow with them.
    return v >= 0 && v < 12 ? names[v] : nullptr;
}

// A switch, not a table, because the numbers have a gap: 2 gives null here, so Name writes "2".
const char* PanelName(std::int32_t v) {
    switch (v) {
        case 0: return "UNKNOWN";
        case 4: return "SettingPanel";
        case 5: return "NoticePanel";
        case 6: return "RealNamePanel";
        default: return nullptr;
    }
}

const char* PointerName(std::int32_t v) {
    static const char* names[] = {"UNKNOWN", "PointerClick", "PointerDown", "PointerUp"};
    return v >= 0 && v < 4 ? names[v] : nullptr;
}

const char* NodeName(std::int32_t v) {
    static const char* names[] = {"UNKNOWN", "NodeControllerStart", "NodeControllerFinish"};
    return v >= 0 && v < 3 ? names[v] : nullptr;
}

}  // namespace

std::string EventTypeValue::Name() const {
    const char* name = nullptr;
    switch (enumeration) {
        case EventMessageType::BaseEventType: name = BaseName(value); break;
        case EventMessageType::PanelMessageType: name = PanelName(value); break;
        case EventMessageType::PointerEventType: name = PointerName(value); break;
        case EventMessageType::NCEventType: name = NodeName(value); break;
        // Without a family there is no table to ask, so a default value reads "0", not "UNKNOWN".
        case EventMessageType::UNKNOWN: break;
    }
    return name ? std::string(name) : std::to_string(value);
}

std::string ToString(EventMessageType type) {
    switch (type) {
        case EventMessageType::UNKNOWN: return "UNKNOWN";
        case EventMessageType::BaseEventType: return "BaseEventType";
        case EventMessageType::PanelMessageType: return "PanelMessageType";
        case EventMessageType::PointerEventType: return "PointerEventType";
        case EventMessageType::NCEventType: return "NCEventType";
    }
    // Reached only by a number outside the enum: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace tx
