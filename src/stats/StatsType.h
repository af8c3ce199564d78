#pragma once
// The player's statistics, shared by the whole game. Values are fixed: content and saves
// refer to them by number or by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

enum class StatsType : std::int32_t {
    UNKNOWN = 0,
    BG_Vol = 1,
    ES_Vol = 2,
    VibrationMute = 3,
    Stamina = 4,
    MaxStamina = 5,
    GA_Enter = 6,
    GA_EnterClick = 7,
    RealNameVerified = 8,
    PermissionAccept = 9,
    AnnouncementVersion = 10,
    InfinityStaminaMax = 11,
    InfinityStamina = 12,
    UnlockAllLevel = 13,
    UnlockAllLevelMax = 14,
    Gift_Shown = 15,
    Gift_Counter = 16,
    Gift_Counter_Max = 17,
};

// "Stamina"; "StatsType(42)" for a value outside the enumeration.
std::string StatsTypeName(StatsType type);
// The value of a name, exactly as written in the enumeration ("UNKNOWN" included).
std::optional<StatsType> StatsTypeFromName(std::string_view name);
// The value of a number, when the enumeration has it.
std::optional<StatsType> StatsTypeFromNumber(std::int64_t number);

}  // namespace tx
