#pragma once
// Configuration of one integer statistic.
#include <cstdint>
#include <string>

#include "stats/StatsType.h"

namespace tx {

struct IntStatsData {
    StatsType type = StatsType::UNKNOWN;
    std::string key;                  // entry key in the save store
    std::int32_t defaultCount = 0;    // initial value, and the value after a daily reset
    bool resetWhenDayChange = false;  // back to defaultCount when the local day has changed
    bool restoreByTime = false;       // one unit back per restoreInterval seconds ...
    std::int32_t restoreInterval = 0;
    StatsType restoreMaxValueType = StatsType::UNKNOWN;  // ... up to this integer statistic's value
};

}  // namespace tx
