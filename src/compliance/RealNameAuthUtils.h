#pragma once
// The checks of a real-name verification: a name written in Chinese characters, an 18-character
// resident identity number (its region, birth date and check character), and whether a birth
// date makes the holder an adult. The forms without a date read the game clock
// (`StatsManager::Now()`), which follows the device clock.
#include <string_view>

#include "platform/core/DateTime.h"

namespace tx {

class RealNameAuthUtils {
public:
    // True when the text is not empty and every character is a CJK ideograph (the unified
    // block and its extensions), with a middle dot allowed between the parts of a transcribed
    // name ("阿依古丽·买买提"). Text that is not UTF-8 is false.
    static bool IsChinese(std::string_view str_chinese);

    // An identity number: exactly 18 characters, 17 ASCII digits then a digit or X/x, a known
    // province code, a birth date that exists, not before 1900 and not after today, and the
    // check character of the weighted sum. On success `result` is the birth date; on failure
    // it is today.
    static bool CheckIDCard18(std::string_view idNumber, DateTime& result);
    static bool CheckIDCard18(std::string_view idNumber, DateTime& result, const DateTime& today);

    // Eighteen or older on `now`; the eighteenth birthday itself counts as adult.
    static bool CheckAdult(const DateTime& birth);
    static bool CheckAdult(const DateTime& birth, const DateTime& now);
};

}  // namespace tx
