#pragma once
// Small helpers shared by the tween tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/LogCapture.h"

namespace tx::tweentest {

// Collects warnings and errors while it lives.
struct LogCapture : test::LogCapture {
    LogCapture() : test::LogCapture({LogLevel::Warning, LogLevel::Error}) {}
};

}  // namespace tx::tweentest
