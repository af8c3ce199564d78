#pragma once
// Configuration of one float statistic.
#include <string>

#include "stats/StatsType.h"

namespace tx {

struct FloatStatsData {
    StatsType type = StatsType::UNKNOWN;
    std::string key;                  // entry key in the save store
    float defaultValue = 0.0f;        // initial value, and the value after a daily reset
    bool resetWhenDayChange = false;  // back to defaultValue when the local day has changed
};

}  // namespace tx
