#pragma once
// The identifier of a localised format text, as the statistic texts store it (content:
// {"ID": "…"}).
#include <string>

namespace tx {

struct StatsFormatId {
    std::string ID;
};

}  // namespace tx
