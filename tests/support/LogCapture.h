#pragma once
// Collects the log lines written while it exists.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace tx::test {

class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    bool Contains(LogLevel level, std::string_view part) const {
        for (const Line& line : lines)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(LogLevel level, std::string_view part) const {
        int n = 0;
        for (const Line& line : lines) n += line.level == level && line.text.find(part) != std::string::npos;
        return n;
    }

private:
    std::uint64_t id_ = 0;
};

}  // namespace tx::test
