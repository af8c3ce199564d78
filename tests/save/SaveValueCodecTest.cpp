/*
 * Pins the text form of saved values: writing C++ values as JSON, reading text back into them, and
 * refusing text of the wrong kind with SaveValueError. The tests share no objects, but the first
 * one changes the time zone of the whole process and leaves it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "save/SaveValueCodec.h"

namespace tx {
namespace {

TEST(SaveValueCodec, JsonForms) {
    // POSIX offsets count westward, so CST-8 is eight hours ahead of UTC. This has to come before
    // the table, whose entries are computed as it is initialised; otherwise the local date would
    // carry the machine's own offset instead of +08:00.
    setenv("TZ", "CST-8", 1);
    tzset();
    struct Case {
        std::string actual, expected;
    };
    const Case cases[] = {
        {SaveValueCodec::ToJson(true), "true"},
        {SaveValueCodec::ToJson(-12), "-12"},
        {SaveValueCodec::ToJson(1.0f), "1.0"},
        {SaveValueCodec::ToJson(0.1f), "0.1"},
        {SaveValueCodec::ToJson(0.75f), "0.75"},
        {SaveValueCodec::ToJson(1e20f), "1e+20"},
        {SaveValueCodec::ToJson(std::string("体力 \"x\"")), "\"体力 \\\"x\\\"\""},
        {SaveValueCodec::ToJson(std::vector<int>{}), "[]"},
        {SaveValueCodec::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]"},
        {SaveValueCodec::ToJson(std::vector<std::string>{"1.0.0", "1.1.0"}), "[\"1.0.0\",\"1.1.0\"]"},
        {SaveValueCodec::ToJson(DateTime(2026, 12, 23, 10, 5, 0, DateTimeKind::Local)),
         "\"2026-12-23T10:05:00+08:00\""},
        {SaveValueCodec::ToJson(DateTime::MaxValue()), "\"9999-12-31T23:59:59.9999999\""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(SaveValueCodec, RoundTrips) {
    EXPECT_EQ(SaveValueCodec::FromJson<bool>("false"), false);
    EXPECT_EQ(SaveValueCodec::FromJson<int>("2147483647"), 2147483647);
    // A fraction of zero is accepted for an int, while 3.5 throws in the next test.
    EXPECT_EQ(SaveValueCodec::FromJson<int>("3.0"), 3);
    EXPECT_EQ(SaveValueCodec::FromJson<float>(SaveValueCodec::ToJson(0.3f)), 0.3f);
    EXPECT_EQ(SaveValueCodec::FromJson<float>("2"), 2.0f);
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(SaveValueCodec::FromJson<float>(SaveValueCodec::ToJson(NAN))));
    EXPECT_EQ(SaveValueCodec::FromJson<std::string>("\"关卡\""), "关卡");
    EXPECT_EQ(SaveValueCodec::FromJson<std::vector<int>>("[4, 5]"), (std::vector<int>{4, 5}));
    EXPECT_EQ(SaveValueCodec::FromJson<DateTime>("\"0001-01-01T00:00:00\""), DateTime::MinValue());
}

TEST(SaveValueCodec, WrongTextIsAnError) {
    EXPECT_THROW(SaveValueCodec::FromJson<int>("\"3\""), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<int>("3.5"), SaveValueError);
    // This is 2 to the 32nd, which would become 0 if it were cut to 32 bits.
    EXPECT_THROW(SaveValueCodec::FromJson<int>("4294967296"), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<bool>("1"), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<std::string>("abc"), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<std::vector<int>>("[1,\"a\"]"), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<DateTime>("\"yesterday\""), SaveValueError);
    EXPECT_THROW(SaveValueCodec::FromJson<float>(""), SaveValueError);
}

}  // namespace
}  // namespace tx
