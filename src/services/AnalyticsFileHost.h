#pragma once
// The analytics host of the desktop build: an opt-in handler of GameAnalysisManager that
// appends every event as one JSON line to a file, by default "analytics.jsonl" in the data
// folder (Application::PersistentDataPath()):
//
//   {"time":"2026-12-23T02:05:00.25Z","type":1,"event":"kq_level_enter","params":{"enter_lv3":""}}
//
// "time" is the moment of sending in UTC (ISO 8601); "params" is null for an event sent
// without parameters. Off by default: nothing is attached until Enable is called, which the
// start-up does when the environment variable TANXUN_ANALYTICS is "1" (EnableFromEnvironment)
// or the command line asks for it.
//
// A failing file never affects the game: the event is dropped and the failure logged once
// (a warning naming the file), again only after a write has succeeded in between. Missing
// folders of the path are created. Cleared when an engine shuts down.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "services/GameAnalysisManager.h"

namespace tx {

class AnalyticsFileHost {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ENVIRONMENT_VARIABLE = "TANXUN_ANALYTICS";

    // <data folder>/analytics.jsonl
    static std::string DefaultPath();
    // Attaches the handler, appending to `path` (the default path when empty). Enabling again
    // only changes the file.
    static void Enable(const std::string& path = {});
    // Enable() when TANXUN_ANALYTICS is "1"; returns whether the host is on.
    static bool EnableFromEnvironment();
    static void Disable();
    static bool IsEnabled();
    // The file written to (empty when off).
    static std::string Path();

    // The clock that stamps the events (the device clock when empty); local times are
    // converted to UTC.
    static void SetClock(std::function<DateTime()> clock);

    // One event as it is written (without the line break).
    static std::string FormatLine(std::int32_t type, const std::string& eventName, const AnalyticsParams* param,
                                  const DateTime& time);

private:
    static void write(std::int32_t type, const std::string& eventName, const AnalyticsParams* param);
};

}  // namespace tx
