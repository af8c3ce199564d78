#pragma once
// Reads the JSON forms of the statistics tables and checks them. Every problem throws
// StatsConfigError as "<source>: <field>: <what is wrong>", for example
//   content/Assets/Config/StatsManager.asset.json: intStatsDataList[2].type: unknown statistic "Stamna"
//
// Statistic types are written by name ("Stamina") or by number (4). Records:
//   {"type": "Stamina", "key": "Stamina", "defaultCount": 5, "resetWhenDayChange": false,
//    "restoreByTime": true, "restoreInterval": 300, "restoreMaxValueType": "MaxStamina"}
//   {"type": "BG_Vol", "key": "BG_Vol", "defaultValue": 1.0, "resetWhenDayChange": false}
// "type" and "key" are required, the other fields default to 0 / false; unknown fields are
// errors. Within one file a type or a save key may appear only once, and a restoring record
// needs a limit that is not one of the file's on/off or float statistics.
#include <filesystem>
#include <string>
#include <string_view>

namespace tx {

class StatsManager;
class StatsData_Remote;

class StatsTableReader {
public:
    // Fills the configuration fields of `manager` (lists, remoteStatsData, the three keys).
    static void ReadManager(std::string_view text, const std::string& source, StatsManager& manager);
    // Fills the three lists of `remote`.
    static void ReadRemote(std::string_view text, const std::string& source, StatsData_Remote& remote);
    // The whole file; StatsConfigError when it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path);
};

}  // namespace tx
