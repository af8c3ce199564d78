/*
 * Reads the number in a point name.
 */
#include "level/PointNames.h"

#include <charconv>
#include <system_error>

namespace tx {

std::optional<int> PointNumber(const std::string& name, char letter) {
    std::string digits;
    for (char c : name)
        if (c != letter) digits += c;
    int value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Everything left must be digits: "P3a" leaves "3a", where parsing stops early, and a number
    // too big for int sets ec.
    if (digits.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace tx
