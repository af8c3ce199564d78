/*
 * Reads hex digits of either case in pairs, high digit first, and throws std::invalid_argument on
 * malformed text.
 */
#pragma once
// Hex text to bytes, for writing known-answer vectors in tests.
#include <stdexcept>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace tx::test {

inline Bytes FromHex(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
    // The loop leaves a lone last digit unread, so "abc" yields 0xab and is then rejected here.
    if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
    return out;
}

}  // namespace tx::test
