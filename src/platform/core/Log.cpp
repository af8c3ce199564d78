/*
 * Sends each log line to up to three places: the stderr console or standard output, an optional
 * file, and the registered listeners. The four level methods all go through Write, which holds the
 * one mutex in LogState while it writes and copies the listener list, then calls the listeners
 * after releasing it. The other setters change that same state under the same mutex, so they can
 * run while other threads log.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace tx {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<std::pair<std::uint64_t, Log::Listener>> listeners;
    std::uint64_t nextId = 1;
};

// The call_once makes threads that arrive during the first call wait until the console logger is
// fully set up.
LogState& State() {
    static LogState state;
    static std::once_flag once;
    std::call_once(once, [] {
        state.console = spdlog::stderr_color_mt("tanxun");
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        state.console->set_level(spdlog::level::info);
    });
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Stdout: return spdlog::level::info;
    }
    return spdlog::level::info;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::vector<Log::Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (level == LogLevel::Stdout) {
            // Bypasses the console logger, so SetConsoleLevel does not affect these lines. Holding
            // the mutex keeps the text and its newline together among lines written here.
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        } else {
            // The text is passed as an argument, not as the format, so braces in a message are
            // printed as they are.
            state.console->log(ToSpd(level), "{}", text);
        }
        if (state.file) state.file->log(ToSpd(level), "{}", text);
        listeners.reserve(state.listeners.size());
        // Copied so that a listener may itself log or add and remove listeners without locking the
        // mutex twice. A listener removed meanwhile can still get this one line.
        for (auto& entry : state.listeners) listeners.push_back(entry.second);
    }
    for (auto& listener : listeners) listener(level, text);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Stdout(std::string_view text) { Write(LogLevel::Stdout, text); }

std::uint64_t Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::uint64_t id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::uint64_t id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

bool Log::SetLogFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is dropped first, so a failed open leaves file logging off.
    state.file.reset();
    if (path.empty()) return true;
    try {
        // The false means append: existing content is kept.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        state.file = std::make_shared<spdlog::logger>("tanxun-file", sink);
        state.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Write uses no level below info, so every line is flushed at once.
        state.file->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console->set_level(ToSpd(level));
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Stdout: return "stdout";
    }
    return "?";
}

}  // namespace tx
