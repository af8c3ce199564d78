#pragma once
// UTF-8 helpers for the text library. Malformed input never fails: every byte that does not
// start a well-formed sequence (stray continuation bytes, truncated or overlong sequences,
// surrogates, values above U+10FFFF) decodes as one U+FFFD and decoding goes on with the
// next byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class Utf8 {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // Decodes the code point at byte `pos` and moves `pos` past it. At or past the end it
    // returns U+FFFD and leaves `pos` at the end.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
    // Appends the encoding of `c` (surrogates and values above U+10FFFF as U+FFFD).
    static void Append(std::string& out, char32_t c);
    static std::string Encode(std::u32string_view text);

    // Number of code points (each malformed byte counts as one).
    static std::size_t Length(std::string_view text);
    // Byte offset of code point number `count` (the end when the text is shorter).
    static std::size_t ByteOffset(std::string_view text, std::size_t count);
    // The first `count` code points, and the rest after them.
    static std::string_view Take(std::string_view text, std::size_t count);
    static std::string_view Drop(std::string_view text, std::size_t count);
    // The text cut into its code points, each with its own bytes (a malformed byte alone is one
    // piece): "猫a" → {"猫", "a"}.
    static std::vector<std::string> Split(std::string_view text);
};

}  // namespace tx
