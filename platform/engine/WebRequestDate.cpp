/*
 * Reads a fixed-width HTTP date by checking its separators first, then cutting each field from its
 * known column. The helpers return -1 for a bad name or digit, and one test rejects them all
 * together. DateTime::FromParts then judges the numbers, and the weekday is worked out from the
 * result to confirm the written one.
 */
#include "platform/engine/WebRequestDate.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Compares exactly three letters, so both the names and s must have at least that many; the fixed
// columns ensure it.
template <size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view s) {
    for (size_t i = 0; i < N; ++i) {
        bool same = true;
        for (size_t k = 0; k < 3; ++k)
            same = same && std::tolower(static_cast<unsigned char>(s[k])) ==
                               std::tolower(static_cast<unsigned char>(names[i][k]));
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// Digits only, exactly as many as the field's width.
int Number(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view t) {
    // 0         1         2
    // 01234567890123456789012345678
    // Sun, 06 Nov 1994 08:49:37 GMT
    if (t.size() != 29 || t.substr(3, 2) != ", " || t[7] != ' ' || t[11] != ' ' || t[16] != ' ' || t[19] != ':' ||
        t[22] != ':' || t.substr(25) != " GMT")
        return std::nullopt;
    const int weekday = NameIndex(kDays, t.substr(0, 3));
    const int month = NameIndex(kMonths, t.substr(8, 3));
    const int day = Number(t.substr(5, 2)), year = Number(t.substr(12, 4));
    const int hour = Number(t.substr(17, 2)), minute = Number(t.substr(20, 2)), second = Number(t.substr(23, 2));
    if (weekday < 0 || month < 0 || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    // NameIndex counts months from 0, FromParts gets them from 1.
    const std::optional<DateTime> when = DateTime::FromParts(year, month + 1, day, hour, minute, second);
    if (!when) return std::nullopt;
    // 1970-01-01 was a Thursday.
    int64_t days = when->UnixMs() / 86400000;
    // Division rounds toward zero, so times before 1970 need one day less: 1969-12-31 23:59:59 is
    // -1000 ms, which gives day 0 and becomes -1.
    if (when->UnixMs() % 86400000 < 0) --days;
    // Day 0 maps to 4, Thursday in kDays. 1994-11-06 is day 9075, and 9079 % 7 is 0, Sunday. The
    // added 7 keeps negative days in range.
    if (static_cast<int>(((days + 4) % 7 + 7) % 7) != weekday) return std::nullopt;
    return when;
}

}  // namespace engine
