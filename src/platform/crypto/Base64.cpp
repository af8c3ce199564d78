/*
 * Converts between bytes and Base64 text in memory. Encode cuts each group of three bytes into
 * four 6-bit indexes into kAlphabet; Decode maps characters back through kReverse, a table built
 * from that alphabet at compile time, and regroups the bits into bytes.
 */
#include "platform/crypto/Base64.h"

#include <array>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace tx {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    // -1 marks a byte outside the alphabet. Zero would not do, since it is the value of 'A'.
    for (int& value : table) value = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text.push_back(kAlphabet[(n >> 18) & 63]);
        text.push_back(kAlphabet[(n >> 12) & 63]);
        text.push_back(kAlphabet[(n >> 6) & 63]);
        text.push_back(kAlphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // One left-over byte fills two characters and two bytes fill three, with zero bits below. The
    // single byte 0x4D gives indexes 19 and 16, so "TQ==".
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        text.push_back(kAlphabet[(n >> 18) & 63]);
        text.push_back(kAlphabet[(n >> 12) & 63]);
        text.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw CryptoError("bad Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so a non-empty text has a second-last character. At most
    // two '=' are cut off; any other reaches the table lookup and is refused.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const int value = kReverse[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            throw CryptoError("bad Base64: character " +
                              std::to_string(static_cast<unsigned>(static_cast<unsigned char>(text[i]))) +
                              " at position " + std::to_string(i) + " is not in the alphabet");
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // A byte is taken as soon as 8 bits are waiting. For "TQ==" the accumulator reaches 19 *
        // 64 + 16 = 1232 with 12 bits; shifting by 4 gives 77, or 0x4D, and the last 4 bits are
        // dropped. Older bits left above are masked off by 0xFF.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace tx
