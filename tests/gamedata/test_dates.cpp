/*
 * Checks how dates are written to text, read back, shifted by a duration and taken from the clock.
 * Text is a fixed twelve-hour form with whole seconds, and text that cannot be read falls back to
 * the current time. Tests that depend on the current time create an engine with a fake clock
 * first, since the clock behind DateTime is the engine's. Results that would leave the calendar
 * are held at its first or last moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Utils/Helper.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using engine::DateTime;
using game::Helper;

namespace {

// Invalid parts fail the calling test but still return a date, so the test can go on without
// reading an empty optional.
DateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    auto t = DateTime::FromParts(y, mo, d, h, mi, s, ms);
    EXPECT_TRUE(t.has_value());
    return t.value_or(DateTime());
}

TEST(DateText, FormatsTwelveHourInvariantAndReadsBack) {
    // Covers the turns of the twelve-hour clock: hour 0 is written as 12 AM and hour 12 as 12 PM.
    // The first and last years check that the year keeps four digits.
    struct Case {
        DateTime when;
        const char* text;
    } cases[] = {
        {At(2024, 3, 5, 14, 7, 9), "03/05/2024 02:07:09 PM"},
        {At(2024, 3, 5, 0, 30, 0), "03/05/2024 12:30:00 AM"},
        {At(2024, 3, 5, 12, 30, 0), "03/05/2024 12:30:00 PM"},
        {At(2024, 12, 31, 23, 59, 59), "12/31/2024 11:59:59 PM"},
        {At(2024, 2, 29, 11, 0, 0), "02/29/2024 11:00:00 AM"},
        {DateTime::MinValue(), "01/01/0001 12:00:00 AM"},
        {At(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Helper::DateTimeToString(c.when), c.text);
        EXPECT_EQ(Helper::StringToDate(c.text), c.when);
    }
}

TEST(DateText, MillisecondsAreDroppedFromTheText) {
    DateTime t = At(2024, 3, 5, 14, 7, 9, 750);
    // 9.750 seconds become 09: the fraction is cut off, not rounded up to 10.
    EXPECT_EQ(Helper::DateTimeToString(t), "03/05/2024 02:07:09 PM");
    EXPECT_EQ(Helper::StringToDate(Helper::DateTimeToString(t)), At(2024, 3, 5, 14, 7, 9));
}

TEST(DateText, MarkerCaseIsIgnoredAndHourZeroReadsAsTwelve) {
    EXPECT_EQ(Helper::StringToDate("03/05/2024 02:07:09 pm"), At(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(Helper::StringToDate("03/05/2024 00:30:00 AM"), At(2024, 3, 5, 0, 30, 0));
    EXPECT_EQ(Helper::StringToDate("03/05/2024 00:30:00 PM"), At(2024, 3, 5, 12, 30, 0));
}

TEST(DateText, EmptyTextIsTheMinimumWithoutComplaint) {
    engine::LogCapture log;
    // Empty text is treated apart from bad text: it gives the minimum, not the current time, and
    // logs nothing.
    EXPECT_EQ(Helper::StringToDate(""), DateTime::MinValue());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DateText, UnreadableTextLogsAndGivesNow) {
    engine::Engine e{std::make_unique<engine::FakeClock>()};
    // The clock is not stepped in this test, so the fallback time is the same for each text and
    // can be compared exactly.
    e.fakeClock()->SetWallBase(1709647629000LL);  // 05 March 2024 14:07:09 UTC
    const DateTime now = At(2024, 3, 5, 14, 7, 9);
    const char* bad[] = {
        "13/45/2024 10:00:00 AM",  // no such month or day
        "02/30/2024 10:00:00 AM",  // no 30 February
        "02/29/2023 10:00:00 AM",  // not a leap year
        "3/5/2024 2:07:09 PM",     // fields must be two digits
        "03/05/2024 14:07:09",     // 24-hour clock, no marker
        "03/05/2024 13:07:09 PM",  // hour past 12
        "03/05/2024 13:07:09 AM",
        "03/05/2024 02:60:09 PM",
        "03/05/0000 02:07:09 PM",  // no year 0
        "03-05-2024 02:07:09 PM",
        "03/05/2024 02:07:09 P.M",
        " 03/05/2024 02:07:09 PM",
        "03/05/2024 02:07:09 PM ",
        "2024-03-05T14:07:09Z",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_EQ(Helper::StringToDate(text), now);
        // One error line for each bad text, and it must quote the text.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Has(text));
    }
}

TEST(DateText, UnixTimeMatchesTheCalendar) {
    EXPECT_EQ(DateTime::FromUnixMs(1709647629000LL), At(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(At(2024, 3, 5, 14, 7, 9).UnixMs(), 1709647629000LL);
    EXPECT_EQ(DateTime::FromUnixMs(0).ToInvariantString(), "01/01/1970 12:00:00 AM");
    EXPECT_EQ(DateTime::MinValue().UnixMs(), -62135596800000LL);
    // The extreme millisecond counts lie far outside years 1 to 9999 and are held at the ends.
    EXPECT_EQ(DateTime::FromUnixMs(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMs(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
}

TEST(DateDuration, AddsWholeAndFractionalSeconds) {
    const DateTime t = At(2024, 12, 31, 23, 59, 30);
    EXPECT_EQ(Helper::AddDuration(t, 30), At(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(Helper::AddDuration(t, -86400), At(2024, 12, 30, 23, 59, 30));
    // 0.25 and 1.5 are exact in binary, so the results land on whole milliseconds and can be
    // compared for equality.
    EXPECT_EQ(Helper::AddDuration(t, 0.25f), At(2024, 12, 31, 23, 59, 30, 250));
    EXPECT_EQ(Helper::AddDuration(t, -1.5f), At(2024, 12, 31, 23, 59, 28, 500));
    EXPECT_EQ(Helper::AddDuration(At(2024, 2, 28, 12, 0, 0), 86400), At(2024, 2, 29, 12, 0, 0));
}

TEST(DateDuration, StaysInsideTheCalendar) {
    EXPECT_EQ(Helper::AddDuration(DateTime::MinValue(), -1), DateTime::MinValue());
    EXPECT_EQ(Helper::AddDuration(DateTime::MaxValue(), 1), DateTime::MaxValue());
    // 2147483647 seconds are a little over 68 years, which leads from year 1 to year 69.
    EXPECT_EQ(Helper::AddDuration(DateTime::MinValue(), std::numeric_limits<int>::max()).Year(), 69);
    EXPECT_EQ(Helper::AddDuration(DateTime(), std::numeric_limits<float>::max()), DateTime::MaxValue());
    const DateTime t = At(2024, 3, 5, 14, 7, 9);
    // NaN and infinity leave the date as it is, whereas a huge finite duration is held at the
    // maximum.
    EXPECT_EQ(Helper::AddDuration(t, std::nanf("")), t);
    EXPECT_EQ(Helper::AddDuration(t, std::numeric_limits<float>::infinity()), t);
}

TEST(DateNow, FollowsTheEngineClock) {
    engine::Engine e{std::make_unique<engine::FakeClock>()};
    // The fake clock starts at this moment; three steps of 0.5 seconds then give 1.5.
    EXPECT_EQ(DateTime::UtcNow(), At(2024, 1, 1, 0, 0, 0));
    e.StepSeconds(1.5, 0.5);
    EXPECT_EQ(DateTime::UtcNow(), At(2024, 1, 1, 0, 0, 1, 500));
}

}  // namespace
