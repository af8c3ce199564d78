#pragma once
// The part of the statistics table delivered remotely: three more lists of records, added
// after the manager's own lists once loaded.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/DataAsset.h"
#include "stats/BoolStatsData.h"
#include "stats/FloatStatsData.h"
#include "stats/IntStatsData.h"

namespace tx {

class StatsData_Remote : public DataAsset {
public:
    StatsData_Remote() : DataAsset("StatsData_Remote") {}

    std::vector<IntStatsData> intStatsDataList;
    std::vector<BoolStatsData> boolStatsDataList;
    std::vector<FloatStatsData> floatStatsDataList;

    // Reads the JSON form: {"intStatsDataList": [...], "boolStatsDataList": [...],
    // "floatStatsDataList": [...]} with the records' own field names. Throws StatsConfigError
    // naming `sourceName`, the field and the problem.
    static std::unique_ptr<StatsData_Remote> FromJson(std::string_view text, std::string sourceName);
    static std::unique_ptr<StatsData_Remote> FromJsonFile(const std::filesystem::path& path);

    // The file (or name) the records were read from, for messages.
    const std::string& SourceName() const { return sourceName_; }
    void SetSourceName(std::string name) { sourceName_ = std::move(name); }

private:
    std::string sourceName_ = "StatsData_Remote";
};

}  // namespace tx
