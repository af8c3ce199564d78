/*
 * Pins down DateTime's calendar fields, clamped arithmetic and ISO 8601 text. Expected values are
 * given as ticks of 100 ns counted from 0001-01-01, as fields or as text, so each representation
 * is checked against another. The fixture fixes the process time zone before every test, because
 * the Local cases expect +08:00 whatever machine runs them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/DateTime.h"

namespace tx {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // POSIX writes the offset with the opposite sign, so minus 8 means east of Greenwich. The
        // C library picks up the changed variable through tzset.
        setenv("TZ", "CST-8", 1);  // UTC+8, no daylight saving
        tzset();
    }
};

TEST_F(DateTimeTest, CalendarFields) {
    const DateTime t(2024, 2, 29, 13, 45, 30);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719,162 days lie between year 1 and 1970, and 719,162 × 864,000,000,000 ticks per day gives
    // this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);  // the well-known epoch tick count
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticClampsToTheRange) {
    const DateTime t(2026, 12, 31, 23, 59, 0);
    EXPECT_EQ(t.AddSeconds(90), DateTime(2027, 1, 1, 0, 0, 30));
    // The half second must survive in ticks: -150.5 s is -1,505,000,000 ticks, so nothing is
    // rounded to whole seconds.
    EXPECT_DOUBLE_EQ(t.AddSeconds(-150.5).SecondsSince(t), -150.5);
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-10), DateTime::MinValue());
    EXPECT_LT(DateTime::MinValue(), t);
    EXPECT_LT(t, DateTime::MaxValue());
}

TEST_F(DateTimeTest, Iso8601Text) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The kind decides the suffix: Local writes its offset, Utc writes Z, and the default kind
    // writes nothing. Fractions drop trailing zeros: 2,500,000 ticks become .25, while a single
    // tick needs all seven digits.
    const Case cases[] = {
        {DateTime(2026, 12, 23, 10, 5, 0, DateTimeKind::Local), "2026-12-23T10:05:00+08:00"},
        {DateTime(DateTime(2026, 12, 23, 10, 5, 0, DateTimeKind::Local).Ticks() + 2'500'000, DateTimeKind::Local),
         "2026-12-23T10:05:00.25+08:00"},
        {DateTime(DateTime(2026, 1, 2).Ticks() + 1, DateTimeKind::Utc), "2026-01-02T00:00:00.0000001Z"},
        {DateTime(2026, 1, 2, 3, 4, 5), "2026-01-02T03:04:05"},
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        const auto back = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        // Equality ignores the kind, as the Local and default-kind values compared in the next
        // test show, so the kind needs its own check after the round trip.
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeTest, OffsetsConvertToLocalTime) {
    // A numeric offset yields a Local value even when it is zero; midnight at +00:00 therefore
    // reads 08:00 here.
    const auto t = DateTime::ParseIso8601("2026-12-23T00:00:00+00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*t, DateTime(2026, 12, 23, 8, 0, 0));
    EXPECT_EQ(t->ToUniversalTime(), DateTime(2026, 12, 23, 0, 0, 0));
    EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(0, DateTimeKind::Local).SecondsSince(DateTime(1970, 1, 1, 8, 0, 0)), 0);
}

TEST_F(DateTimeTest, MalformedTextIsRejected) {
    // The list mixes wrong shapes with well-formed but impossible dates such as February 30. An
    // offset without its colon, a point without digits and text after the Z fail too.
    for (const char* bad :
         {"", "2026", "2026-13-01T00:00:00", "2026-02-30", "2026-01-01T25:00:00", "2026-01-01T00:00:00+0800",
          "2026-01-01T00:00:00.", "2026-01-01T00:00:00Zjunk", "abcd-ef-gh"})
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tx
