/*
 * Checks the three judgements of RealNameAuthUtils: whether an identity number is valid and which
 * birth date it holds, whether a name is written in Chinese, and whether a person is an adult.
 * Tables of cases feed the parameterised tests, and two single tests cover the birth date returned
 * on success and a birthday on 29 February. Today's date is passed in as an argument, so the
 * results do not depend on the clock of the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "compliance/RealNameAuthUtils.h"

namespace tx {
namespace {

// The cases for "born today", "born tomorrow" and the eighteenth birthday are built around this
// date, so changing it means reworking them and their check characters. The time of day is not
// midnight, which keeps this value distinct from a plain birth date when the rejected numbers are
// compared with it.
const DateTime kToday(2026, 12, 29, 15, 30, 0, DateTimeKind::Local);

struct IdCase {
    const char* number;
    bool valid;
    const char* why;
};

class IdentityNumber : public ::testing::TestWithParam<IdCase> {};

// The output argument is checked on failure too: a caller finds today in it, not a partly read
// date, so it must look at the returned bool before using the date.
TEST_P(IdentityNumber, IsJudgedByFormatRegionDateAndCheckCharacter) {
    const IdCase& c = GetParam();
    DateTime birth;
    EXPECT_EQ(RealNameAuthUtils::CheckIDCard18(c.number, birth, kToday), c.valid) << c.number << ": " << c.why;
    if (!c.valid) {
        EXPECT_EQ(birth, kToday) << "a rejected number leaves today in the result";
    }
}

// The check character comes from the weighted sum of the first 17 digits modulo 11: for
// 11010519491231002 the sum is 167, the remainder 2, and 2 stands for X. The rows from "province
// 10" to "born tomorrow" carry the right check character for their digits, so only the province or
// the date can get them rejected. A new row of that kind needs its own computed character, or it
// would pass for the wrong reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityNumber,
    ::testing::Values(
        IdCase{"11010519491231002X", true, "the standard's example"},
        IdCase{"11010519491231002x", true, "lower-case check character"},
        IdCase{"110105200802290011", true, "29 February of a leap year"},
        IdCase{"32010219000101001X", true, "born on the first day of 1900"},
        IdCase{"11010520261229001X", true, "born today"}, IdCase{"110105194912310021", false, "wrong check character"},
        IdCase{"110105194912310020", false, "a digit where X belongs"},
        IdCase{"11010519491231002", false, "17 characters"}, IdCase{"11010519491231002X1", false, "19 characters"},
        IdCase{"11010519491231002X ", false, "trailing white space"},
        IdCase{" 11010519491231002X", false, "leading white space"}, IdCase{"+1010519491231002X", false, "a sign"},
        IdCase{"1101051949123100X2", false, "X before the last place"},
        IdCase{"01010519491231002X", false, "leading zero"}, IdCase{"100105194912310028", false, "province 10"},
        IdCase{"990105194912310023", false, "province 99"}, IdCase{"110105200802300013", false, "30 February"},
        IdCase{"110105200702290014", false, "29 February of a common year"},
        IdCase{"110105194913310021", false, "month 13"}, IdCase{"110105194912000021", false, "day 0"},
        IdCase{"320102189912310015", false, "born before 1900"}, IdCase{"110105202612300011", false, "born tomorrow"},
        IdCase{"", false, "empty"}));

// Characters 7 to 14 hold the date, here 19491231.
TEST(IdentityNumberBirth, ASuccessGivesTheBirthDate) {
    DateTime birth;
    ASSERT_TRUE(RealNameAuthUtils::CheckIDCard18("11010519491231002X", birth, kToday));
    EXPECT_EQ(birth, DateTime(1949, 12, 31));
}

struct NameCase {
    const char* name;
    bool chinese;
};

class ChineseName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChineseName, AcceptsIdeographsAndTheDotOfTranscribedNames) {
    EXPECT_EQ(RealNameAuthUtils::IsChinese(GetParam().name), GetParam().chinese) << GetParam().name;
}

// A dot is accepted only singly and between ideographs, so one at either end or two in a row fail.
// Names are UTF-8, and malformed bytes must give false.
INSTANTIATE_TEST_SUITE_P(Cases, ChineseName,
                         ::testing::Values(NameCase{"林小雨", true}, NameCase{"阿依古丽·买买提", true},
                                           NameCase{"玛丽・居里", true},        // katakana middle dot
                                           NameCase{"\xE4\xB6\xB5", true},      // U+4DB5, extension A
                                           NameCase{"\xF0\xA0\x80\x80", true},  // U+20000, extension B
                                           NameCase{"龥", true},                // U+9FA5
                                           NameCase{"\xE9\xBF\xBF", true},      // U+9FFF
                                           NameCase{"", false}, NameCase{"林 小雨", false}, NameCase{"Lin", false},
                                           NameCase{"林小雨1", false}, NameCase{"·林", false}, NameCase{"林·", false},
                                           NameCase{"林··雨", false}, NameCase{"林，雨", false},
                                           NameCase{"\xE6\x9E", false},        // cut sequence
                                           NameCase{"\xC0\xAF", false},        // overlong
                                           NameCase{"\xED\xA0\x80", false}));  // surrogate

struct AdultCase {
    DateTime birth;
    bool adult;
    const char* why;
};

class Adult : public ::testing::TestWithParam<AdultCase> {};

TEST_P(Adult, TheEighteenthBirthdayCounts) {
    EXPECT_EQ(RealNameAuthUtils::CheckAdult(GetParam().birth, kToday), GetParam().adult) << GetParam().why;
}

// Month and day count together: 30 November has a larger day than 29 December but has already
// passed. 31 December 1990 has not come round yet this year, which gives 35 and not 36, still an
// adult.
INSTANTIATE_TEST_SUITE_P(Cases, Adult,
                         ::testing::Values(AdultCase{DateTime(2008, 12, 29), true, "eighteenth birthday"},
                                           AdultCase{DateTime(2008, 12, 30), false, "one day before"},
                                           AdultCase{DateTime(2008, 11, 30), true, "a month after"},
                                           AdultCase{DateTime(2009, 1, 1), false, "seventeen"},
                                           AdultCase{DateTime(1990, 12, 31), true, "thirty-five"},
                                           AdultCase{DateTime(2026, 1, 1), false, "a baby"}));

// 2026 has no 29 February, so the eighteenth birthday of someone born on 2008-02-29 needs a rule
// of its own.
TEST(AdultOnLeapDay, ABirthdayOnTheTwentyNinthOfFebruaryComesOnTheFirstOfMarch) {
    const DateTime birth(2008, 2, 29);
    EXPECT_FALSE(RealNameAuthUtils::CheckAdult(birth, DateTime(2026, 2, 28)));
    EXPECT_TRUE(RealNameAuthUtils::CheckAdult(birth, DateTime(2026, 3, 1)));
}

}  // namespace
}  // namespace tx
