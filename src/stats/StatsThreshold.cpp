/*
 * Decides whether a counter has reached its threshold; the other checks all end in the value
 * overload of Reached.
 */
#include "stats/StatsThreshold.h"

#include "stats/StatsManager.h"

namespace tx {

bool StatsThreshold::Reached(std::int32_t value, StatsType threshold) {
    // The test for existence is needed because an unconfigured statistic reads as 0, which a
    // counter of 0 would already reach.
    return StatsManager::HasIntStats(threshold) && value >= StatsManager::GetIntStatsCount(threshold);
}

bool StatsThreshold::Reached(StatsType counter, StatsType threshold) {
    return Reached(StatsManager::GetIntStatsCount(counter), threshold);
}

bool StatsThreshold::InfinityStaminaActive() {
    return Reached(StatsType::InfinityStamina, StatsType::InfinityStaminaMax);
}

bool StatsThreshold::AllLevelsUnlocked() { return Reached(StatsType::UnlockAllLevel, StatsType::UnlockAllLevelMax); }

}  // namespace tx
