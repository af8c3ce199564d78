/*
 * Turns calendar dates, Unix seconds and ISO 8601 text into a count of ticks since 0001-01-01, and
 * back. A date first becomes a day number relative to 1970, which kUnixEpochDays shifts so that
 * the ticks start at zero. The kind tells whether the ticks are UTC or local wall time, and
 * conversions between the two ask the system's time zone. AddSeconds, FromUnixSeconds and the zone
 * conversions clamp to 0..MaxTicks.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace tx {
namespace {

constexpr std::int64_t kUnixEpochDays = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 from a civil date, and back (proleptic Gregorian calendar).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from 1 March here, so the leap day comes last and one formula gives the month
    // starts; January and February count to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down, which
    // keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Example: 1970-01-01 is day 306 of March-year 1969. Era 4 and yoe 369 give doe 135080, and 4
    // * 146097 + 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365: doe 135080 gives (135080 - 92 + 3 - 0) / 365
    // = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kUnixEpochDays); }

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// UTC offset in seconds of the machine's time zone at a UTC moment.
long OffsetAtUtc(std::time_t utc) {
    std::tm local{};
    localtime_r(&utc, &local);
    // Positive east of Greenwich, with any daylight saving in force at that moment included.
    return local.tm_gmtoff;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
    static constexpr int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be tested before it indexes daysIn, so the order of these checks matters. A
    // second of 60 is refused too.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysIn[month - 1] + (month == 2 && leap) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        throw std::out_of_range("DateTime: no such date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second));
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                              kUnixEpochDays;
    ticks_ = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond;
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).y); }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).m); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).d); }

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * TicksPerSecond);
    // Compared as doubles before the cast, since converting a value too large for 64 bits is
    // undefined; such a step lands on the nearest end.
    if (delta > static_cast<double>(MaxTicks)) return DateTime(MaxTicks, kind_);
    if (delta < -static_cast<double>(MaxTicks)) return DateTime(0, kind_);
    return DateTime(Clamp(ticks_ + static_cast<std::int64_t>(delta)), kind_);
}

// Subtracts raw ticks without looking at the kind, so the result is true elapsed time only when
// both values share one.
double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    const std::int64_t utcTicks = kUnixEpochDays * TicksPerDay +
                                  static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
    DateTime utc(Clamp(utcTicks), DateTimeKind::Utc);
    return kind == DateTimeKind::Local ? utc.ToLocalTime() : utc;
}

double DateTime::ToUnixSeconds() const {
    const DateTime utc = ToUniversalTime();
    return static_cast<double>(utc.ticks_ - kUnixEpochDays * TicksPerDay) / TicksPerSecond;
}

int DateTime::LocalOffsetMinutes() const {
    // Local wall time → UTC: try the offset at the wall time read as UTC, then correct once.
    const auto wallSeconds = static_cast<std::time_t>((ticks_ - kUnixEpochDays * TicksPerDay) / TicksPerSecond);
    long offset = OffsetAtUtc(wallSeconds);
    // Example: a zone goes from +1h to +2h at 01:00 UTC. For wall time 01:30 the first lookup, at
    // 01:30 UTC, gives +2h; this one, at 23:30 UTC the day before, gives the right +1h.
    offset = OffsetAtUtc(wallSeconds - offset);
    return static_cast<int>(offset / 60);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The two end values only change kind, so they stay recognisable after a conversion. Any kind
    // but Utc is read as local time.
    if (ticks_ == 0 || ticks_ == MaxTicks) return DateTime(ticks_, DateTimeKind::Utc);
    return DateTime(Clamp(ticks_ - LocalOffsetMinutes() * 60LL * TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    if (ticks_ == 0 || ticks_ == MaxTicks) return DateTime(ticks_, DateTimeKind::Local);
    // These ticks are taken as UTC already, so a single lookup is enough.
    const auto utcSeconds = static_cast<std::time_t>((ticks_ - kUnixEpochDays * TicksPerDay) / TicksPerSecond);
    return DateTime(Clamp(ticks_ + OffsetAtUtc(utcSeconds) * TicksPerSecond), DateTimeKind::Local);
}

std::string DateTime::ToIso8601() const {
    const Civil c = CivilOf(ticks_);
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(c.y), c.m, c.d,
                          Hour(), Minute(), Second());
    std::string out(buffer, static_cast<std::size_t>(n));
    const auto fraction = static_cast<int>(ticks_ % TicksPerSecond);
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        // A fraction of 2500000 ticks becomes ".2500000", then ".25". The trimming ends at a
        // nonzero digit because the fraction is not zero.
        std::string digits(buffer);
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    if (ticks_ == 0 || ticks_ == MaxTicks) return out;
    if (kind_ == DateTimeKind::Utc) return out + "Z";
    if (kind_ == DateTimeKind::Local) {
        const int offset = LocalOffsetMinutes();
        // The sign is written separately because -30 / 60 is 0 and would lose it; -30 minutes
        // gives "-00:30".
        const int a = std::abs(offset);
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
        out += buffer;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    auto digits = [&](std::size_t pos, std::size_t count, int& value) {
        if (pos + count > text.size()) return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char ch = text[pos + i];
            if (ch < '0' || ch > '9') return false;
            value = value * 10 + (ch - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The length test comes before the direct indexing, so a short text is refused without reading
    // past its end.
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
        !digits(8, 2, d))
        return std::nullopt;
    std::size_t pos = 10;
    std::int64_t fraction = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        if (!digits(pos + 1, 2, h) || pos + 3 >= text.size() || text[pos + 3] != ':' || !digits(pos + 4, 2, mi))
            return std::nullopt;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!digits(pos + 1, 2, s)) return std::nullopt;
            pos += 3;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int count = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Seven digits make whole ticks; further ones are dropped, not rounded. ".25"
                // gives 25, which the padding below turns into 2500000.
                if (count < 7) fraction = fraction * 10 + (text[pos] - '0');
                ++count;
                ++pos;
            }
            if (count == 0) return std::nullopt;
            for (int i = count; i < 7; ++i) fraction *= 10;
        }
    }
    DateTime value;
    // The constructor checks the ranges, so a date such as 30 February ends as nullopt instead of
    // an exception.
    try {
        value = DateTime(y, mo, d, h, mi, s);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    value.ticks_ += fraction;
    // Text without a zone keeps the constructor's default kind.
    if (pos == text.size()) return value;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        value.kind_ = DateTimeKind::Utc;
        return value;
    }
    if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
        int oh, om;
        if (!digits(pos + 1, 2, oh) || !digits(pos + 4, 2, om)) return std::nullopt;
        const int sign = text[pos] == '-' ? -1 : 1;
        // "12:00+02:00" is 10:00 UTC. The result is then given in this machine's zone, so the
        // offset in the text is not kept.
        const std::int64_t utcTicks = value.ticks_ - sign * (oh * 3600LL + om * 60LL) * TicksPerSecond;
        return DateTime(Clamp(utcTicks), DateTimeKind::Utc).ToLocalTime();
    }
    return std::nullopt;
}

}  // namespace tx
