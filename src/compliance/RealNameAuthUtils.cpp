/*
 * Decides whether a name, an identity number and a birth date are acceptable, by computation alone
 * and without asking any service. IsChinese decodes the name one code point at a time and tests
 * each one; CheckIDCard18 goes from the cheap tests of form to the date and the weighted sum, and
 * hands out the birth date that CheckAdult can then judge. The overloads without a date read the
 * clock once and pass it on, so one check works with one moment.
 */
#include "compliance/RealNameAuthUtils.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "stats/StatsManager.h"

namespace tx {
namespace {

// The next code point of UTF-8 text, or nothing for a malformed or overlong sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte is at index at + extra, which has to lie inside the text; a
    // sequence cut off at the end is malformed.
    if (at + extra >= text.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits. The middle dot is C2 B7: the lead gives 2, and 2
        // shifted by six plus 0x37 is 0xB7.
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, which is below the 0x80 that two bytes must reach, so they are
    // refused. Surrogate halves are no characters and are refused too.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    at += extra + 1;
    return cp;
}

bool IsIdeograph(char32_t c) {
    struct Block {
        char32_t first, last;
    };
    static constexpr Block kBlocks[] = {
        {0x4E00, 0x9FFF},    // unified ideographs
        {0x3400, 0x4DBF},    // extension A
        {0x20000, 0x2A6DF},  // extension B
        {0x2A700, 0x2EBEF},  // extensions C to F
        {0x30000, 0x323AF},  // extensions G and H
    };
    for (const Block& b : kBlocks)
        if (c >= b.first && c <= b.last) return true;
    return false;
}

bool IsNameDot(char32_t c) { return c == 0x00B7 || c == 0x30FB; }  // · and ・

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsProvince(int code) {
    static constexpr int kCodes[] = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                     44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
    for (int c : kCodes)
        if (c == code) return true;
    return false;
}

// The caller must have checked that the range lies inside the text and holds only digits.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
    return value;
}

}  // namespace

bool RealNameAuthUtils::IsChinese(std::string_view str_chinese) {
    if (str_chinese.empty()) return false;
    bool previousWasDot = true;  // a name neither starts nor ends with a dot, nor has two in a row
    std::size_t at = 0;
    while (at < str_chinese.size()) {
        const std::optional<char32_t> c = NextCodePoint(str_chinese, at);
        if (!c) return false;
        if (IsNameDot(*c)) {
            if (previousWasDot) return false;
            previousWasDot = true;
        } else if (IsIdeograph(*c)) {
            previousWasDot = false;
        } else {
            return false;
        }
    }
    // The flag is still set when the last character was a dot, so a trailing dot fails here.
    return !previousWasDot;
}

bool RealNameAuthUtils::CheckIDCard18(std::string_view idNumber, DateTime& result) {
    return CheckIDCard18(idNumber, result, StatsManager::Now());
}

bool RealNameAuthUtils::CheckIDCard18(std::string_view idNumber, DateTime& result, const DateTime& today) {
    // Set before the first test, so that every failing return leaves today in the result.
    result = today;
    if (idNumber.size() != 18) return false;
    for (std::size_t i = 0; i < 17; ++i)
        if (!IsDigit(idNumber[i])) return false;
    const char last = idNumber[17];
    if (!IsDigit(last) && last != 'x' && last != 'X') return false;
    if (idNumber[0] == '0' || !IsProvince(DigitsAt(idNumber, 0, 2))) return false;

    const int year = DigitsAt(idNumber, 6, 4);
    const int month = DigitsAt(idNumber, 10, 2);
    const int day = DigitsAt(idNumber, 12, 2);
    if (year < 1900) return false;
    DateTime birth;
    try {
        birth = DateTime(year, month, day);
    } catch (const std::out_of_range&) {
        return false;  // 30 February, month 13, day 0 …
    }
    // A birth date of today itself still passes.
    if (birth > today.Date()) return false;

    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
    int sum = 0;
    for (std::size_t i = 0; i < 17; ++i) sum += (idNumber[i] - '0') * kWeights[i];
    // The remainder picks the character: a sum of 167 leaves 2 when divided by 11, which asks for
    // x.
    const char expected = kCheck[sum % 11];
    if ((last == 'X' ? 'x' : last) != expected) return false;

    result = birth;
    return true;
}

bool RealNameAuthUtils::CheckAdult(const DateTime& birth) { return CheckAdult(birth, StatsManager::Now()); }

bool RealNameAuthUtils::CheckAdult(const DateTime& birth, const DateTime& now) {
    const int years = now.Year() - birth.Year();
    // Only a difference of exactly 18 years needs the month and day. Born on 29 February 2004, a
    // person is not yet adult on 28 February 2022 but is on 1 March, because the month is then
    // greater.
    if (years != 18) return years > 18;
    if (now.Month() != birth.Month()) return now.Month() > birth.Month();
    return now.Day() >= birth.Day();
}

}  // namespace tx
