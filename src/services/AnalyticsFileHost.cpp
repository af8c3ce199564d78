/*
 * Writes analytics events as JSON lines. Enable attaches a handler to GameAnalysisManager, which
 * hands each event to write; write stamps it, has FormatLine build the text and AppendLine add it
 * to the file. One lock guards the path, handler id, clock and failure flag, and stays held while
 * a line is written, so events sent from several threads do not mix within a line. A non-zero
 * handler id is the sole mark that the host is on.
 */
#include "services/AnalyticsFileHost.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

struct State {
    std::mutex lock;
    std::string path;
    // HostEvent counts its ids from 1, so 0 can stand for "not attached".
    GameAnalysisManager::EventSendHandlers::HandlerId handler = 0;
    std::function<DateTime()> clock;
    bool failing = false;  // the last write failed (and was reported)
};

State& S() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] {
        // Registered once, on first use of the state. The state is static and outlives an engine,
        // so the handler and clock have to be dropped here.
        Engine::AddStaticReset([] {
            AnalyticsFileHost::Disable();
            AnalyticsFileHost::SetClock(nullptr);
        });
    });
    return state;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::nullptr_t>)
                return nullptr;
            else
                return v;
        },
        value);
}

// Writes one line; the reason on failure.
std::string AppendLine(const std::string& path, const std::string& line) {
    // A failure to create the folder is not reported here; opening the file then fails and
    // supplies the reason.
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::exists(parent, ignored))
        std::filesystem::create_directories(parent, ignored);
    // Cleared so that an error left by an earlier call is not reported as the cause.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return errno ? std::strerror(errno) : "cannot open the file";
    out << line << '\n';
    // Without the flush, a full disk might only show when the stream closes, after the check
    // below.
    out.flush();
    if (!out) return errno ? std::strerror(errno) : "cannot write to the file";
    return {};
}

}  // namespace

std::string AnalyticsFileHost::DefaultPath() {
    return (std::filesystem::path(Application::PersistentDataPath()) / FILE_NAME).string();
}

void AnalyticsFileHost::Enable(const std::string& path) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.path = path.empty() ? DefaultPath() : path;
    s.failing = false;
    // A second Enable keeps the attached handler; adding another would write each event twice.
    if (s.handler == 0)
        s.handler = GameAnalysisManager::OnEventSend().Add(
            [](std::int32_t type, const std::string& eventName, const AnalyticsParams* param) {
                write(type, eventName, param);
            });
    Log::Info("AnalyticsFileHost: analytics events are appended to " + s.path);
}

bool AnalyticsFileHost::EnableFromEnvironment() {
    const char* value = std::getenv(ENVIRONMENT_VARIABLE);
    if (value && std::strcmp(value, "1") == 0) Enable();
    // Also true when the host was already enabled by other means and the variable is unset.
    return IsEnabled();
}

void AnalyticsFileHost::Disable() {
    State& s = S();
    std::lock_guard guard(s.lock);
    if (s.handler != 0) GameAnalysisManager::OnEventSend().Remove(s.handler);
    s.handler = 0;
    s.path.clear();
    s.failing = false;
}

bool AnalyticsFileHost::IsEnabled() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.handler != 0;
}

std::string AnalyticsFileHost::Path() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.path;
}

void AnalyticsFileHost::SetClock(std::function<DateTime()> clock) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.clock = std::move(clock);
}

std::string AnalyticsFileHost::FormatLine(std::int32_t type, const std::string& eventName, const AnalyticsParams* param,
                                          const DateTime& time) {
    const DateTime utc = time.Kind() == DateTimeKind::Utc ? time
                                                          : DateTime(time.ToUniversalTime().Ticks(), DateTimeKind::Utc);
    // The ordered variant keeps the keys as inserted; the plain json type would sort them.
    nlohmann::ordered_json line;
    line["time"] = utc.ToIso8601();
    line["type"] = type;
    line["event"] = eventName;
    if (param) {
        // Made an object explicitly, so an empty map gives {} and null stays reserved for events
        // without parameters.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : *param) params[name] = ToJson(value);
        line["params"] = std::move(params);
    } else {
        line["params"] = nullptr;
    }
    // Text that is not UTF-8 is written with replacement characters rather than failing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsFileHost::write(std::int32_t type, const std::string& eventName, const AnalyticsParams* param) {
    State& s = S();
    std::lock_guard guard(s.lock);
    // A sender may still be going through a handler list taken before Disable; its event is
    // dropped here.
    if (s.handler == 0) return;
    std::string reason;
    try {
        const DateTime now = s.clock ? s.clock() : Application::LocalNow();
        reason = AppendLine(s.path, FormatLine(type, eventName, param, now));
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown error";
    }
    if (reason.empty()) {
        if (s.failing) Log::Info("AnalyticsFileHost: writing to " + s.path + " works again");
        s.failing = false;
        return;
    }
    // Only changes are logged: for the results fail, fail, success there is one warning, then
    // silence, then one "works again".
    if (!s.failing)
        Log::Warning("AnalyticsFileHost: cannot append to " + s.path + " (" + reason +
                     "); analytics events are dropped until it can");
    s.failing = true;
}

}  // namespace tx
