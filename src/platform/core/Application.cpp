/*
 * Answers queries about the application and the device from one shared set of overrides, falling
 * back to the environment, the build or the system when a value isn't set. Setters write into that
 * set and getters look it up again on each call, so a change shows at the next query. The first
 * access also registers a reset with the engine.
 */
#include "platform/core/Application.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#include "platform/core/Engine.h"

#ifndef TANXUN_VERSION
#define TANXUN_VERSION "0.0.0"
#endif

namespace tx {
namespace {

struct Overrides {
    std::optional<std::string> productName, version, deviceModel, dataPath, cachePath;
    std::function<DateTime()> clock;
};

Overrides& State() {
    static Overrides overrides;
    static std::once_flag once;
    std::call_once(once, [] { Engine::AddStaticReset([] { Application::ResetOverrides(); }); });
    return overrides;
}

std::string Trim(std::string s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// The variable counts only when it holds an absolute path. Otherwise HOME is the root, or "." when
// HOME is unset or empty: HOME=/home/u with fallback ".cache" gives /home/u/.cache/tanxun.
std::string XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value == '/') return std::string(value) + "/tanxun";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallback + "/tanxun";
}

}  // namespace

std::string Application::ProductName() { return State().productName.value_or("Tanxun"); }

std::string Application::Version() { return State().version.value_or(TANXUN_VERSION); }

std::string Application::DeviceModel() {
    // An override set to empty text still wins, while an empty environment variable is passed
    // over.
    if (State().deviceModel) return *State().deviceModel;
    if (const char* value = std::getenv("TANXUN_DEVICE_MODEL"); value && *value) return value;
    // The machine's hardware model stays the same across reboots and renames.
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model)) {
        // A blank first line trims to nothing and falls through to the fixed name, just as an
        // unreadable file does.
        model = Trim(model);
        if (!model.empty()) return model;
    }
    return "Linux PC";
}

std::string Application::PersistentDataPath() {
    return State().dataPath.value_or(XdgFolder("XDG_DATA_HOME", ".local/share"));
}

std::string Application::CachePath() { return State().cachePath.value_or(XdgFolder("XDG_CACHE_HOME", ".cache")); }

DateTime Application::LocalNow() {
    // The clock's result is returned unchanged, with whatever kind it carries.
    if (State().clock) return State().clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(now).count(), DateTimeKind::Local);
}

void Application::SetLocalClock(std::function<DateTime()> clock) { State().clock = std::move(clock); }

void Application::SetProductName(std::string name) { State().productName = std::move(name); }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
void Application::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }
void Application::SetCachePath(std::string path) { State().cachePath = std::move(path); }

void Application::ResetOverrides() {
    // Replacing the whole struct clears the clock along with the texts, so a field added to
    // Overrides is reset without further code.
    Overrides& o = State();
    o = Overrides{};
}

}  // namespace tx
