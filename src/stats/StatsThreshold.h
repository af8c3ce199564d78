#pragma once
// Counters that count towards a threshold statistic: InfinityStamina towards
// InfinityStaminaMax (free play), UnlockAllLevel towards UnlockAllLevelMax (every level
// unlocked). The threshold is reached once the counter is at or above it, so a threshold of 0
// is reached from the start; a threshold the statistics tables do not have (no table, or the
// remote one not merged yet) is never reached. Everything that asks (entering a level, the
// level's lock, the level selection, the finish panel, the notice panel's offers) asks here,
// so they agree.
#include <cstdint>

#include "stats/StatsType.h"

namespace tx {

class StatsThreshold {
public:
    // `value` (a counter's value) is at or above the statistic `threshold`.
    static bool Reached(std::int32_t value, StatsType threshold);
    // The statistic `counter` is at or above the statistic `threshold`.
    static bool Reached(StatsType counter, StatsType threshold);

    // InfinityStamina has reached InfinityStaminaMax: no level costs stamina.
    static bool InfinityStaminaActive();
    // UnlockAllLevel has reached UnlockAllLevelMax: every level counts as unlocked.
    static bool AllLevelsUnlocked();
};

}  // namespace tx
