#pragma once
// What the game knows of the application and the device: product name, version text,
// device model and the folders for saved data and the download cache. Each has a default
// read from the platform and can be overridden (command line, tests); overrides are reset
// when an engine shuts down.
#include <functional>
#include <string>

#include "platform/core/DateTime.h"

namespace tx {

class Application {
public:
    static std::string ProductName();         // default "Tanxun"
    static std::string Version();             // the build's version text
    static std::string DeviceModel();         // a stable name of this machine
    static std::string PersistentDataPath();  // $XDG_DATA_HOME/tanxun, else ~/.local/share/tanxun
    static std::string CachePath();           // $XDG_CACHE_HOME/tanxun, else ~/.cache/tanxun
    static bool IsPlaying() { return true; }
    // The device's local date-time (the system clock, unless a test or tool set a clock).
    static DateTime LocalNow();
    static void SetLocalClock(std::function<DateTime()> clock);

    static void SetProductName(std::string name);
    static void SetVersion(std::string version);
    static void SetDeviceModel(std::string model);
    static void SetPersistentDataPath(std::string path);
    static void SetCachePath(std::string path);
    static void ResetOverrides();
};

}  // namespace tx
