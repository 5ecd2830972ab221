#pragma once
// A UTC calendar date-time with millisecond resolution, years 1 to 9999.
// Saved dates use one text form only, "MM/dd/yyyy hh:mm:ss tt" with the invariant
// AM/PM markers, so a save never depends on the device locale.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    // 01/01/0001 12:00:00 AM.
    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // The engine clock's wall time when an engine runs (FakeClock in tests), else the system clock.
    static DateTime UtcNow();
    static DateTime FromUnixMs(int64_t unixMs);  // clamped to the valid range
    // nullopt for a date or time that does not exist (31 April, 25:00, year 0 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);

    // Exact "MM/dd/yyyy hh:mm:ss tt": two-digit fields, four-digit year, hour 00-12,
    // marker AM or PM in any case; nothing before or after. nullopt otherwise.
    static std::optional<DateTime> ParseInvariant(std::string_view text);
    // "MM/dd/yyyy hh:mm:ss tt"; milliseconds are not written.
    std::string ToInvariantString() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;  // midnight of the same day

    int64_t UnixMs() const;
    int64_t MillisecondsSince(const DateTime& earlier) const { return ms_ - earlier.ms_; }

    // Fractions are kept to the nearest millisecond (half to even). Results past
    // either end of the range stop at that end; a non-finite amount changes nothing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(int64_t ms) const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(int64_t msSinceMin) : ms_(msSinceMin) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    int64_t ms_ = 0;  // milliseconds since 0001-01-01 00:00:00.000
};

}  // namespace engine
