#pragma once
// Collects the statistics and save keys of a table, record by record, and rejects the second
// use of a type or of a save key with a StatsConfigError naming both places. Places are texts
// like "content/Assets/Config/StatsManager.asset.json: intStatsDataList[2].type".
#include <map>
#include <optional>
#include <string>

#include "stats/StatsType.h"

namespace tx {

enum class StatsKind { Int, Bool, Float };

class StatsTableCheck {
public:
    // `where` is the place of the field that names the type or the key.
    void AddType(StatsType type, StatsKind kind, const std::string& where);
    void AddKey(const std::string& key, const std::string& where);

    // The kind of a statistic added so far.
    std::optional<StatsKind> KindOf(StatsType type) const;

    static const char* KindName(StatsKind kind);

private:
    struct Seen {
        StatsKind kind;
        std::string where;
    };
    std::map<StatsType, Seen> types_;
    std::map<std::string, std::string> keys_;
};

}  // namespace tx
