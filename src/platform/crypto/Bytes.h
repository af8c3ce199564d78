#pragma once
// Byte buffers used by the crypto and save layers, and the few conversions between them and text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text as they are (UTF-8 text stays UTF-8).
inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The bytes as a text, unchanged.
inline std::string ToText(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

// Two hexadecimal digits per byte, no separators.
inline std::string ToHex(ByteView bytes, bool upperCase = false) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

}  // namespace tx
