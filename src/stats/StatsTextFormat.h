#pragma once
// Composite formatting of a list of integer values whose length is known only at run time
// ("{0}/{1}" with the values of the statistics shown).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class StatsTextFormat {
public:
    static constexpr std::size_t kMaxValues = 16;

    // Throws FormatError for a malformed format, a placeholder without a value, or more than
    // kMaxValues values.
    static std::string Format(std::string_view format, const std::vector<std::int32_t>& values);
};

}  // namespace tx
