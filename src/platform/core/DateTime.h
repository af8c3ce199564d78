#pragma once
// A calendar date-time with 100-nanosecond ticks since 0001-01-01 00:00:00, and a kind
// that says whether it is local time, UTC or unspecified. Local time uses the machine's
// time zone (the TZ setting) for the UTC offset at that moment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    // Throws std::out_of_range for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    // From seconds since 1970-01-01 UTC, as UTC or converted to local time.
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / (3600 * TicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(ticks_ / (60 * TicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    // The same day at midnight, of the same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

    // Clamped to the representable range.
    DateTime AddSeconds(double seconds) const;
    // this - other, in seconds (kinds are not converted).
    double SecondsSince(const DateTime& other) const;

    // Seconds since 1970-01-01 UTC (local times through the machine's time zone).
    double ToUnixSeconds() const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // UTC offset of this local (or unspecified, taken as local) moment, in minutes.
    int LocalOffsetMinutes() const;

    // ISO 8601: "2026-12-23T10:05:00.25+08:00": up to seven fractional digits (trailing
    // zeros dropped), "+hh:mm" for local, "Z" for UTC, nothing for unspecified and for the
    // minimum and maximum values.
    std::string ToIso8601() const;
    // Reads that form back: an offset gives a local time, "Z" a UTC time, none an unspecified one.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Equal moments of the same tick count (kind ignored, as the game compares dates).
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace tx
