#pragma once
// The player's statistics: integer counters (stamina, unlock and gift counters), floats
// (volumes) and on/off values (vibration muted, gift shown). Each statistic is one saved
// value in the system table of the save store, addressed by its StatsType.
//
// The manager is a data asset: its lists of statistics and three save keys are configuration
// (content/Assets/Config/StatsManager.asset.json, read from the content folder at start); more
// records come from a remotely delivered table (StatsData_Remote, a content asset). Start-up, in order:
//   co_await manager->Initialize();        // the local statistics are usable
//   co_await manager->LoadRemoteAssets();  // remote ones added, daily reset, restore timers
// after which OnReady() has fired.
//
// Statistics chosen in configuration go back to their defaults when the local calendar day
// has changed since the last start, and integer statistics may restore by one unit per
// interval up to the value of another integer statistic (stamina up to its maximum), also
// while the game was closed. A change that brings the value to its limit or above (a reward)
// stops the restore at once; a restore never lowers a value that is above its limit.
//
// Everything but Initialize and LoadRemoteAssets is static. Operations on a statistic that
// is not configured do nothing; reads return 0, false or the maximum date-time. The state
// belongs to the running engine: a new engine starts with no statistics. Main loop only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "messages/EventTypes.h"
#include "platform/core/DateTime.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Task.h"
#include "platform/scene/DataAsset.h"
#include "stats/BoolStatsData.h"
#include "stats/FloatStatsData.h"
#include "stats/IntStatsData.h"
#include "stats/StatsConfigError.h"
#include "stats/StatsDataRef.h"
#include "stats/StatsData_Remote.h"
#include "stats/StatsType.h"

namespace tx {

class StatsManager : public DataAsset {
public:
    StatsManager() : DataAsset("StatsManager") {}

    // ---- Configuration ---------------------------------------------------------------------
    std::vector<IntStatsData> intStatsDataList;
    std::vector<BoolStatsData> boolStatsDataList;
    std::vector<FloatStatsData> floatStatsDataList;
    StatsDataRef remoteStatsData;
    std::string enterDateSaveKey;         // date of the first start
    std::string lastDateSaveKey;          // date of the last start (daily reset)
    std::string oldVersionPlayerSaveKey;  // the save is older than the first-start date

    // Reads the JSON form of the configuration: the three lists, "remoteStatsData" (path of
    // the remote table's file, relative to `folder`) and the three keys. Throws
    // StatsConfigError naming `sourceName`, the field and the problem.
    static std::unique_ptr<StatsManager> FromJson(std::string_view text, std::string sourceName,
                                                  std::filesystem::path folder = {});
    static std::unique_ptr<StatsManager> FromJsonFile(const std::filesystem::path& path);

    // The file (or name) the configuration was read from, for messages.
    const std::string& SourceName() const { return sourceName_; }
    void SetSourceName(std::string name) { sourceName_ = std::move(name); }
    // The file LoadRemoteAssets reads when remoteStatsData.key is a path: taken from the
    // configuration's folder.
    std::filesystem::path RemoteStatsPath() const;
    // A key of the content catalogue ("Assets/Config/StatsData_Remote.asset"): the remote table
    // is loaded through the asset system. Any other key is the path of a JSON file.
    static bool IsRemoteAssetKey(std::string_view key);

    // ---- Start-up ----------------------------------------------------------------------------
    // Makes this the manager, builds the saved values of the local lists and records the
    // first-start date. Runs when awaited or started and completes without waiting; a
    // statistic type listed twice, a save key used twice or a stored value that cannot be read
    // fails it. Running it again starts over (without the remote records).
    Task<void> Initialize();
    // Runs when subscribed: reads the remote table (a content asset or a file, see
    // IsRemoteAssetKey), adds its records, resets the daily
    // statistics when the local day has changed, starts the restore timers, then yields one
    // Unit and completes. Fails, changing nothing, when the file is missing or malformed, a
    // remote type or key is configured already, or a restoring statistic's limit is not a
    // configured integer statistic. Once it has succeeded, later runs only yield the Unit.
    Observable<Unit> LoadRemoteAssets();

    // The records in use: the local lists followed by the remote ones once loaded.
    const std::vector<IntStatsData>& ActiveIntStats() const { return activeInt_; }
    const std::vector<BoolStatsData>& ActiveBoolStats() const { return activeBool_; }
    const std::vector<FloatStatsData>& ActiveFloatStats() const { return activeFloat_; }

    // ---- The game's clock and dates ----------------------------------------------------------
    // Local date-time: the device clock at start-up plus the engine's real time since then
    // (the device clock itself before Initialize).
    static DateTime Now();
    static DateTime FirstEnterDate();  // minimum date-time before Initialize
    static bool IsOldVersionPlayer();
    // true once, when LoadRemoteAssets has finished; then completes.
    static Observable<bool> OnReady();
    static bool IsReady();

    // ---- Statistics --------------------------------------------------------------------------
    static std::int32_t GetIntStatsCount(StatsType type);
    static std::int32_t GetIntStatsCount(CustomStatsType type);  // always 0
    // The integer statistic is configured (in the local or a merged remote table).
    static bool HasIntStats(StatsType type);
    static bool GetBoolStatsValue(StatsType type);
    static float GetFloatStatsValue(StatsType type);

    // Adds and saves; no limits apply (the value may go below zero or above any maximum; it
    // stops at the ends of the 32-bit range). `place` names the caller ("EnterLevel").
    static void ChangeIntStatsValue(StatsType type, std::int32_t changeCount, std::string_view place = {});
    static void ChangeFloatStatsValue(StatsType type, float changeCount);
    static void SwitchBoolStatsValue(StatsType type);
    static void SetIntStatsValue(StatsType type, std::int32_t value);
    static void SetBoolStatsValue(StatsType type, bool value);
    static void SetFloatStatsValue(StatsType type, float value);

    // The current value at once, then every assignment; for a statistic that is not
    // configured, 0 (false) once and completion.
    static Observable<std::int32_t> GetIntStatsObserver(StatsType type);
    static Observable<bool> GetBoolStatsObserver(StatsType type);
    static Observable<float> GetFloatStatsObserver(StatsType type);

    // The reference time of the running restore step; the maximum date-time when none runs
    // or the statistic does not restore.
    static DateTime GetStatsRestoreTime(StatsType type);
    // Seconds per restored unit; 0 for a statistic that is not a configured integer one.
    static std::int32_t GetStatsRestoreInterval(StatsType type);

private:
    void CheckDateChange();
    void InitAutoRestoreStats();
    void ApplyRemote(const StatsData_Remote& remote);

    std::string sourceName_ = "StatsManager";
    std::filesystem::path folder_;
    std::vector<IntStatsData> activeInt_;
    std::vector<BoolStatsData> activeBool_;
    std::vector<FloatStatsData> activeFloat_;
};

}  // namespace tx
