/*
 * Stores a moment as one count of milliseconds from the start of year 1 and converts it to and
 * from calendar fields, Unix time and one fixed text form. The factories and the arithmetic keep
 * that count between 0 and kMaxMs, by clamping or by returning nullopt. Because it is not
 * negative, the getters can use plain division and remainder. Parsed text goes through FromParts,
 * so both share the same field checks, and ToCivil undoes DaysFromCivil.
 */
#include "platform/engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
constexpr int64_t kMsPerDay = 86400000LL;

// Days since 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Gives the days before a month counted from March = 0: April is 1, and (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kMinDays = DaysFromCivil(1, 1, 1);
// The last millisecond of 9999-12-31: the day count includes that day, then one millisecond is
// taken off.
constexpr int64_t kMaxMs = (DaysFromCivil(9999, 12, 31) - kMinDays + 1) * kMsPerDay - 1;
constexpr int64_t kUnixEpochMs = (DaysFromCivil(1970, 1, 1) - kMinDays) * kMsPerDay;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, since it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int64_t Clamp(int64_t ms) { return ms < 0 ? 0 : (ms > kMaxMs ? kMaxMs : ms); }

// Exactly `width` ASCII digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t width, int& out) {
    // Does no bounds check; the caller must ensure that pos + width fits in the text.
    out = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

DateTime DateTime::MaxValue() { return DateTime(kMaxMs); }

DateTime DateTime::UtcNow() {
    if (Engine::Current()) return FromUnixMs(Time::UtcNowMs());
    using namespace std::chrono;
    return FromUnixMs(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

DateTime DateTime::FromUnixMs(int64_t unixMs) {
    // Guard the addition: the valid range is far inside int64.
    if (unixMs < -kUnixEpochMs) return MinValue();
    if (unixMs > kMaxMs - kUnixEpochMs) return MaxValue();
    return DateTime(unixMs + kUnixEpochMs);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Runs after the month check because DaysInMonth indexes by month.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    int64_t days = DaysFromCivil(year, month, day) - kMinDays;
    int64_t ms = days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return DateTime(ms);
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    // MM/dd/yyyy hh:mm:ss tt
    // 0123456789012345678901
    if (text.size() != 22) return std::nullopt;
    // The length check above makes these fixed indexes valid, and those passed to Digits.
    if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
        text[19] != ' ')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    if (!Digits(text, 0, 2, month) || !Digits(text, 3, 2, day) || !Digits(text, 6, 4, year) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // Minutes, seconds and the date are left to FromParts, which turns down 02/30 or a minute of
    // 75.
    if (hour > 12) return std::nullopt;
    const char m0 = Upper(text[20]), m1 = Upper(text[21]);
    if (m1 != 'M' || (m0 != 'A' && m0 != 'P')) return std::nullopt;
    // 12 AM is midnight, 12 PM noon; 00 is read as 12.
    if (m0 == 'A') hour = hour == 12 ? 0 : hour;
    else hour = hour == 12 ? 12 : hour + 12;
    return FromParts(year, month, day, hour, minute, second);
}

std::string DateTime::ToInvariantString() const {
    const Civil c = ToCivil();
    const int h = Hour();
    // Hour 0 prints as 12 AM, 12 as 12 PM and 13 as 01 PM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d %s", c.month, c.day, c.year, h12, Minute(),
                  Second(), h < 12 ? "AM" : "PM");
    return buf;
}

DateTime::Civil DateTime::ToCivil() const {
    // Moves the day count to one that starts on 1 March of year 0. For ms_ = 0: z = 306, yoe = 0,
    // doy = 306, mp = 10, which gives day 1, month 1 and, with the January carry, year 1.
    int64_t z = ms_ / kMsPerDay + kMinDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out first, so that dividing by 365 gives the year within the 400-year
    // era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return static_cast<int>(ms_ % kMsPerDay / 3600000LL); }
int DateTime::Minute() const { return static_cast<int>(ms_ % 3600000LL / 60000LL); }
int DateTime::Second() const { return static_cast<int>(ms_ % 60000LL / 1000LL); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ % 1000LL); }
DateTime DateTime::Date() const { return DateTime(ms_ - ms_ % kMsPerDay); }

int64_t DateTime::UnixMs() const { return ms_ - kUnixEpochMs; }

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The result stays a double
    // until the range checks pass, because casting a double that int64 can't hold is undefined.
    const double ms = std::nearbyint(seconds * 1000.0);
    // Anything this large leaves the range whichever way it points.
    if (ms > static_cast<double>(kMaxMs)) return MaxValue();
    if (ms < -static_cast<double>(kMaxMs)) return MinValue();
    return DateTime(Clamp(ms_ + static_cast<int64_t>(ms)));
}

DateTime DateTime::AddMilliseconds(int64_t ms) const {
    // Bounding the amount before the addition keeps the sum within twice kMaxMs, so it can't
    // overflow.
    if (ms > kMaxMs) return MaxValue();
    if (ms < -kMaxMs) return MinValue();
    return DateTime(Clamp(ms_ + ms));
}

}  // namespace engine
