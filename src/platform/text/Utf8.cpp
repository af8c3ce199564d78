/*
 * Converts between UTF-8 bytes and code points, and cuts text at code point borders. Counting,
 * slicing, splitting and decoding step through the bytes with Next(), so they agree on what one
 * character is, even in malformed text. Next() moves at least one byte while input remains, which
 * is what ends their loops.
 */
#include "platform/text/Utf8.h"

namespace tx {

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kReplacement;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;  // continuation byte without a lead, or a lead that can never be valid
        return kReplacement;
    }
    // The last byte needed is at pos + extra. When it is missing only the lead is consumed, and
    // the bytes after it are decoded on their own.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E7 8C AB goes 0x7, 0x1CC, 0x732B (猫).
        value = (value << 6) | (next & 0x3F);
    }
    // The lead ranges alone let some bad values through: E0 80 80 gives 0, below the minimum
    // 0x800, and ED A0 80 gives the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // An upper bound, as a code point takes at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
    return out;
}

// Picks the shortest form, the only one Next() accepts. U+FFFD itself takes three bytes, so
// decoding and encoding malformed text can lengthen it.
void Utf8::Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++count;
    }
    return count;
}

// The result never exceeds text.size(), so the substr calls in Take() and Drop() cannot throw.
// Both return views into the caller's bytes, which must outlive them.
std::size_t Utf8::ByteOffset(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
    return pos;
}

std::string_view Utf8::Take(std::string_view text, std::size_t count) {
    return text.substr(0, ByteOffset(text, count));
}

std::string_view Utf8::Drop(std::string_view text, std::size_t count) { return text.substr(ByteOffset(text, count)); }

// Copies the original bytes, malformed ones included, so joining the pieces restores the text
// exactly.
std::vector<std::string> Utf8::Split(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        Next(text, pos);
        pieces.emplace_back(text.substr(start, pos - start));
    }
    return pieces;
}

}  // namespace tx
