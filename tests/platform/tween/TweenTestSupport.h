#pragma once
// Small helpers shared by the tween tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace tx::tweentest {

// Collects warnings and errors while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning || level == LogLevel::Error) lines_.emplace_back(text);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Count() const { return lines_.size(); }

private:
    std::uint64_t id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace tx::tweentest
