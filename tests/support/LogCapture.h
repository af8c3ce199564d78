/*
 * A log listener added on construction copies each line of a wanted level into a vector, the
 * counting and searching methods read that vector, and the destructor removes the listener.
 */
#pragma once
// Collects the log lines written while it exists (all levels, or only the ones asked for).
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace tx::test {

class LogCapture {
public:
    LogCapture() : LogCapture({LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Stdout}) {}
    explicit LogCapture(std::initializer_list<LogLevel> levels) : levels_(levels) {
        // The text arrives as a view that owns nothing, so each kept line makes its own string.
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (std::find(levels_.begin(), levels_.end(), level) != levels_.end())
                lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    // The listener holds this object's address: a copy would get no new lines and would remove the
    // same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    std::size_t Count() const { return lines.size(); }
    bool Contains(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const Line& l) { return l.text.find(part) != std::string::npos; });
    }
    bool Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
    // Counts lines, not occurrences, so a line holding the part twice counts once.
    int Count(LogLevel level, std::string_view part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        }));
    }

private:
    std::vector<LogLevel> levels_;
    std::uint64_t id_ = 0;
};

}  // namespace tx::test
