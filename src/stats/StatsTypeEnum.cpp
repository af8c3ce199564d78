/*
 * Gives the content registry the names by which content may refer to each statistic. The work is
 * one call that pairs every name with its enumerator, and RegisterStatsTypes runs it before it
 * registers the statistics records. The pairs are a separate copy of the table that
 * StatsTypeFromName searches.
 */
#include "stats/StatsTypeEnum.h"

#include "platform/content/ContentTypes.h"
#include "stats/StatsType.h"

namespace tx {

void RegisterStatsTypeEnum() {
    // These names agree with kNames in StatsType.cpp, and nothing checks that at compile time. A
    // statistic added only here would be known to the registry, yet StatsTypeFromName would return
    // nullopt for it and StatsTypeName would print its number, as in "StatsType(18)".
    ContentTypes::RegisterEnum<StatsType>("StatsType", {{"UNKNOWN", StatsType::UNKNOWN},
                                                        {"BG_Vol", StatsType::BG_Vol},
                                                        {"ES_Vol", StatsType::ES_Vol},
                                                        {"VibrationMute", StatsType::VibrationMute},
                                                        {"Stamina", StatsType::Stamina},
                                                        {"MaxStamina", StatsType::MaxStamina},
                                                        {"GA_Enter", StatsType::GA_Enter},
                                                        {"GA_EnterClick", StatsType::GA_EnterClick},
                                                        {"RealNameVerified", StatsType::RealNameVerified},
                                                        {"PermissionAccept", StatsType::PermissionAccept},
                                                        {"AnnouncementVersion", StatsType::AnnouncementVersion},
                                                        {"InfinityStaminaMax", StatsType::InfinityStaminaMax},
                                                        {"InfinityStamina", StatsType::InfinityStamina},
                                                        {"UnlockAllLevel", StatsType::UnlockAllLevel},
                                                        {"UnlockAllLevelMax", StatsType::UnlockAllLevelMax},
                                                        {"Gift_Shown", StatsType::Gift_Shown},
                                                        {"Gift_Counter", StatsType::Gift_Counter},
                                                        {"Gift_Counter_Max", StatsType::Gift_Counter_Max}});
}

}  // namespace tx
