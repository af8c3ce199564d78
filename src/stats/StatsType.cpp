/*
 * Converts statistics to and from names and numbers by searching one table from the top. An
 * unknown name or number gives nullopt, while an unlisted value still gets a printable name.
 */
#include "stats/StatsType.h"

#include <array>
#include <utility>

namespace tx {
namespace {

// The size is written out, so a new enumerator needs both a row and a larger size. If only the
// size grew, the spare row would be zero-filled and the empty name would resolve to UNKNOWN.
constexpr std::array<std::pair<StatsType, std::string_view>, 18> kNames{{
    {StatsType::UNKNOWN, "UNKNOWN"},
    {StatsType::BG_Vol, "BG_Vol"},
    {StatsType::ES_Vol, "ES_Vol"},
    {StatsType::VibrationMute, "VibrationMute"},
    {StatsType::Stamina, "Stamina"},
    {StatsType::MaxStamina, "MaxStamina"},
    {StatsType::GA_Enter, "GA_Enter"},
    {StatsType::GA_EnterClick, "GA_EnterClick"},
    {StatsType::RealNameVerified, "RealNameVerified"},
    {StatsType::PermissionAccept, "PermissionAccept"},
    {StatsType::AnnouncementVersion, "AnnouncementVersion"},
    {StatsType::InfinityStaminaMax, "InfinityStaminaMax"},
    {StatsType::InfinityStamina, "InfinityStamina"},
    {StatsType::UnlockAllLevel, "UnlockAllLevel"},
    {StatsType::UnlockAllLevelMax, "UnlockAllLevelMax"},
    {StatsType::Gift_Shown, "Gift_Shown"},
    {StatsType::Gift_Counter, "Gift_Counter"},
    {StatsType::Gift_Counter_Max, "Gift_Counter_Max"},
}};

}  // namespace

std::string StatsTypeName(StatsType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return std::string(name);
    return "StatsType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

std::optional<StatsType> StatsTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

std::optional<StatsType> StatsTypeFromNumber(std::int64_t number) {
    for (const auto& [value, text] : kNames)
        if (static_cast<std::int64_t>(value) == number) return value;
    return std::nullopt;
}

}  // namespace tx
