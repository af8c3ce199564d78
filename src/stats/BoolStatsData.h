#pragma once
// Configuration of one on/off statistic.
#include <string>

#include "stats/StatsType.h"

namespace tx {

struct BoolStatsData {
    StatsType type = StatsType::UNKNOWN;
    std::string key;                  // entry key in the save store
    bool defaultValue = false;        // initial value, and the value after a daily reset
    bool resetWhenDayChange = false;  // back to defaultValue when the local day has changed
};

}  // namespace tx
