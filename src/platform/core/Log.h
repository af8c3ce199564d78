#pragma once
// Engine log at three levels, plus the standard-output channel.
// The logging library stays in Log.cpp; callers pass finished text.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tx {

enum class LogLevel { Info, Warning, Error, Stdout };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Written to the process's standard output (some failures are reported there).
    static void Stdout(std::string_view text);

    // Observers of every line (tests use them to see what was logged). Returns an id for RemoveListener.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);

    // Also write every line to this file (empty path: stop). Returns false when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
    // Lowest level written to the console (listeners always see everything).
    static void SetConsoleLevel(LogLevel level);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace tx
