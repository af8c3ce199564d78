#pragma once
// The families of event messages and the events within each family. Values are fixed
// (content stores them as numbers), gaps included.
#include <cstdint>
#include <string>

namespace tx {

enum class EventMessageType : std::int32_t {
    UNKNOWN = 0,
    BaseEventType = 1,
    PanelMessageType = 2,
    PointerEventType = 3,
    NCEventType = 4,
};

enum class BaseEventType : std::int32_t {
    UNKNOWN = 0,
    AssetsLoaded = 1,
    AssetsReleased = 2,
    StartEnterScene = 3,
    SceneLoaded = 4,
    SceneInstantiated = 5,
    SceneReleased = 6,
    SceneObjectStart = 7,
    SceneObjectInit = 8,
    SceneObjectEnable = 9,
    SceneObjectDisable = 10,
    SceneObjectDestroy = 11,
};

enum class PanelMessageType : std::int32_t {
    UNKNOWN = 0,
    SettingPanel = 4,
    NoticePanel = 5,
    RealNamePanel = 6,
};

enum class PointerEventType : std::int32_t {
    UNKNOWN = 0,
    PointerClick = 1,
    PointerDown = 2,
    PointerUp = 3,
};

enum class NCEventType : std::int32_t {
    UNKNOWN = 0,
    NodeControllerStart = 1,
    NodeControllerFinish = 2,
};

// A placeholder enumeration: statistic displays carry lists of it.
enum class CustomStatsType : std::int32_t {
    UNKNOWN = 0,
};

// An event value tagged with the enumeration it belongs to. Two values are equal only when
// both the enumeration and the number are equal. Each event enumeration is named by the
// family that uses it; the default is no enumeration at all.
struct EventTypeValue {
    EventMessageType enumeration = EventMessageType::UNKNOWN;
    std::int32_t value = 0;

    constexpr EventTypeValue() = default;
    constexpr EventTypeValue(EventMessageType e, std::int32_t v) : enumeration(e), value(v) {}
    constexpr EventTypeValue(BaseEventType v)
        : enumeration(EventMessageType::BaseEventType), value(static_cast<std::int32_t>(v)) {}
    constexpr EventTypeValue(PanelMessageType v)
        : enumeration(EventMessageType::PanelMessageType), value(static_cast<std::int32_t>(v)) {}
    constexpr EventTypeValue(PointerEventType v)
        : enumeration(EventMessageType::PointerEventType), value(static_cast<std::int32_t>(v)) {}
    constexpr EventTypeValue(NCEventType v)
        : enumeration(EventMessageType::NCEventType), value(static_cast<std::int32_t>(v)) {}

    constexpr bool operator==(const EventTypeValue&) const = default;

    // The enumerator's name ("SceneLoaded"); the number when the value has no name.
    std::string Name() const;
};

std::string ToString(EventMessageType type);

}  // namespace tx
