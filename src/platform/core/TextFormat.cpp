/*
 * Builds text from a format string with numbered placeholders, and formats numbers by style.
 * Format parses each placeholder and asks the argument's ToString for its text; a styled number
 * goes on to FormatNumber, which either hands a D, F or N style to Standard or works through a
 * custom digit pattern itself. Numbers without a style skip all that and print in plain or
 * shortest form. Malformed placeholders and indexes without an argument throw FormatError. The
 * white space tests at the top stand apart from the formatting.
 */
#include "platform/core/TextFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tx {

// U+FEFF, the byte order mark, counts as space here although Unicode does not class it as white
// space, so a text holding only that mark is blank.
bool IsUnicodeSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

// Empty text is blank. Decodes one character at a time and stops at the first that is not a space:
// the bytes E3 80 80 give 0x3, then 0xC0, then 0x3000, the ideographic space.
bool IsBlank(std::string_view text) {
    // Every white space character is one to three bytes of UTF-8; a longer or malformed
    // sequence is not white space.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char lead = byte(pos);
        // Length 0 marks a lead byte that cannot start a space: a stray continuation byte or the
        // start of a four-byte sequence.
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        // The length check comes before the continuation bytes are read, so a sequence cut off at
        // the end of the text is never read past it.
        if (length == 0 || pos + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(pos + k) & 0xC0) != 0x80) return false;
            c = (c << 6) | (byte(pos + k) & 0x3F);
        }
        if (!IsUnicodeSpace(c)) return false;
        pos += length;
    }
    return true;
}

namespace {

// std::to_chars without a precision gives the fewest digits that read back as the same value. The
// cast back to float matters: 0.1f prints as "0.1", while its double value would print as
// "0.10000000149011612".
std::string Shortest(double value, bool isFloat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Digits of |value| rounded to `decimals` places, split into integer and fraction parts.
void FixedDigits(double value, int decimals, std::string& integerPart, std::string& fractionPart) {
    char buffer[512];
    // The sign is dropped here because callers add it themselves, and with decimals they can do so
    // only after seeing whether rounding left zero.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string text(buffer);
    const auto dot = text.find('.');
    integerPart = text.substr(0, dot);
    fractionPart = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

// Puts a comma before each digit that has a multiple of three digits left, itself included:
// "1234567" gets one at 6 and at 3 left, giving "1,234,567". The i > 0 test keeps "123456" from
// starting with a comma.
std::string Group(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return out;
}

bool IsPatternChar(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// A precision of -1 means none was given: 'D' then adds no padding, while 'F' and 'N' use two
// decimals. For 'D' it is the minimum digit count without the sign, so -42 as D5 gives "-00042";
// for 'N', 1234.5 gives "1,234.50".
std::string Standard(double value, char kind, int precision, bool integral) {
    const bool negative = value < 0;
    std::string integerPart, fractionPart;
    switch (kind) {
        case 'D': {
            if (!integral) throw FormatError("format 'D' needs an integer argument");
            FixedDigits(value, 0, integerPart, fractionPart);
            while (static_cast<int>(integerPart.size()) < precision) integerPart.insert(0, "0");
            return (negative ? "-" : "") + integerPart;
        }
        case 'F':
        case 'N': {
            if (precision < 0) precision = 2;
            FixedDigits(value, precision, integerPart, fractionPart);
            if (kind == 'N') integerPart = Group(integerPart);
            std::string out = integerPart;
            if (!fractionPart.empty()) out += "." + fractionPart;
            // A negative value that rounds to zero loses its minus: -0.001 with two decimals
            // prints "0.00".
            const bool allZero = out.find_first_not_of("0.,") == std::string::npos;
            return (negative && !allZero ? "-" : "") + out;
        }
        default: break;
    }
    throw FormatError(std::string("unknown number format '") + kind + "'");
}

}  // namespace

std::string TextFormat::FormatNumber(double value, std::string_view style, bool integral) {
    if (style.empty()) return integral ? std::to_string(static_cast<std::int64_t>(value)) : Shortest(value, false);

    const char first = static_cast<char>(style[0] & ~0x20);  // upper case
    // Only a letter followed by nothing but digits is a standard style. "Day 0" also starts with D
    // but falls through to the custom pattern, where 5 gives "Day 5".
    if ((first == 'D' || first == 'F' || first == 'N') &&
        (style.size() == 1 || style.find_first_not_of("0123456789", 1) == std::string_view::npos)) {
        const int precision = style.size() > 1 ? std::stoi(std::string(style.substr(1))) : -1;
        return Standard(value, first, precision, integral);
    }

    // Custom pattern: literal prefix, digit pattern, literal suffix.
    std::size_t begin = 0;
    while (begin < style.size() && !IsPatternChar(style[begin])) ++begin;
    if (begin == style.size()) return std::string(style);  // no digit placeholders: the literal itself
    // Only the first run of pattern characters takes digits. Later ones belong to the suffix and
    // print as they are, so "0-0" turns 5 into "5-0".
    std::size_t end = begin;
    while (end < style.size() && IsPatternChar(style[end])) ++end;
    std::string prefix(style.substr(0, begin));
    std::string suffix(style.substr(end));
    std::string_view pattern = style.substr(begin, end - begin);

    // A percent sign on either side scales the value once, before rounding: 0.256 with "0.#%"
    // gives "25.6%".
    if (prefix.find('%') != std::string::npos || suffix.find('%') != std::string::npos) value *= 100.0;

    const auto dot = pattern.find('.');
    std::string_view intPattern = pattern.substr(0, dot);
    std::string_view fracPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // A comma anywhere in the integer pattern turns on grouping by thousands; its position does
    // not matter.
    const bool grouping = intPattern.find(',') != std::string_view::npos;
    int minInt = 0;
    for (char c : intPattern) minInt += c == '0';
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPattern) {
        if (c == '0') {
            ++minFrac;
            ++maxFrac;
        } else if (c == '#')
            ++maxFrac;
    }

    std::string integerPart, fractionPart;
    // Rounds to the most decimals the pattern allows, then trims zeros down to the required count:
    // 1.5 with "0.0##" becomes "1.500", then "1.5".
    FixedDigits(value, maxFrac, integerPart, fractionPart);
    while (static_cast<int>(fractionPart.size()) > minFrac && !fractionPart.empty() && fractionPart.back() == '0')
        fractionPart.pop_back();
    // Strip leading zeros beyond the minimum integer digits ("#" patterns may print nothing before the point).
    std::size_t lead = 0;
    // With no '0' in the integer pattern even a lone zero goes, so 0.5 with "#.##" gives ".5".
    while (lead < integerPart.size() && integerPart[lead] == '0' &&
           static_cast<int>(integerPart.size() - lead) > minInt)
        ++lead;
    integerPart.erase(0, lead);
    while (static_cast<int>(integerPart.size()) < minInt) integerPart.insert(0, "0");
    // Grouping follows the padding so that added zeros are grouped too: 42 with "0,000" gives
    // "0,042".
    if (grouping) integerPart = Group(integerPart);

    std::string number = integerPart;
    if (!fractionPart.empty()) number += "." + fractionPart;
    const bool isZero = number.find_first_not_of("0.,") == std::string::npos;
    // Zero with the pattern "#" has no digits left, so only the prefix and suffix are printed.
    if (number.empty()) number = minInt == 0 && fractionPart.empty() ? "" : "0";
    const bool negative = value < 0 && !isZero;
    // The minus goes between prefix and digits: -3 with "Lv 0" gives "Lv -3".
    return prefix + (negative ? "-" : "") + number + suffix;
}

std::string FormatArg::ToString(std::string_view style) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Strings and bools ignore the style. Integers pass integral = true, which is what
            // lets them use 'D'; a floating-point argument with that style throws.
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                if (style.empty()) return std::to_string(v);
                return TextFormat::FormatNumber(static_cast<double>(v), style, true);
            } else {
                if (style.empty()) return Shortest(v, isFloat_);
                return TextFormat::FormatNumber(v, style, false);
            }
        },
        value_);
}

std::string TextFormat::Format(std::string_view format, std::initializer_list<FormatArg> args) {
    std::vector<const FormatArg*> list;
    for (const FormatArg& arg : args) list.push_back(&arg);
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw FormatError("format text \"" + std::string(format) + "\": stray '}' at position " +
                              std::to_string(i));
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        // Doubled braces are handled before any placeholder is parsed, so "{{0}}" prints "{0}" and
        // uses no argument.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        const auto close = format.find('}', i);
        if (close == std::string_view::npos)
            throw FormatError("format text \"" + std::string(format) + "\": unclosed '{' at position " +
                              std::to_string(i));
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view style;
        // The style is split off first, because it may hold commas of its own: in "{0:#,##0}" the
        // comma must not be read as the start of a width.
        if (auto colon = body.find(':'); colon != std::string_view::npos) {
            style = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int width = 0;
        if (auto comma = body.find(','); comma != std::string_view::npos) {
            std::string_view w = body.substr(comma + 1);
            auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), width);
            // The whole width must be a number. std::from_chars accepts a minus but neither a plus
            // nor leading spaces, so "{0, 5}" throws.
            if (ec != std::errc() || p != w.data() + w.size())
                throw FormatError("format text \"" + std::string(format) + "\": bad alignment in {" +
                                  std::string(format.substr(i + 1, close - i - 1)) + "}");
            body = body.substr(0, comma);
        }
        int index = -1;
        auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
        // An empty body, trailing characters or a negative index are all rejected here, before the
        // index is compared with the argument count.
        if (body.empty() || ec != std::errc() || p != body.data() + body.size() || index < 0)
            throw FormatError("format text \"" + std::string(format) + "\": bad placeholder {" +
                              std::string(format.substr(i + 1, close - i - 1)) + "}");
        if (static_cast<std::size_t>(index) >= list.size())
            throw FormatError("format text \"" + std::string(format) + "\": placeholder {" + std::to_string(index) +
                              "} has no argument (" + std::to_string(list.size()) + " given)");
        std::string text = list[static_cast<std::size_t>(index)]->ToString(style);
        // Width counts characters, not bytes, so Chinese text pads correctly.
        int length = 0;
        for (unsigned char ch : text) length += (ch & 0xC0) != 0x80;
        // A positive width pads on the left, a negative one on the right: "ab" with width -5 gets
        // three spaces after it. Text longer than the width is kept whole.
        const int pad = std::abs(width) - length;
        if (pad > 0 && width > 0) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (pad > 0 && width < 0) out.append(static_cast<std::size_t>(pad), ' ');
        // Moves to the closing brace; the loop's own increment then steps past it, so it is not
        // taken for a stray one.
        i = close;
    }
    return out;
}

}  // namespace tx
