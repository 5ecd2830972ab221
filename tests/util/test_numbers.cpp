/*
 * Checks the number helpers with tables of inputs and expected results: rounding, percentages,
 * zero padding, and conversion between numbers and text. The text conversions run in the
 * CommaLocale fixture, which switches the process to a comma-decimal locale when one is installed,
 * so that any dependence on the locale shows up as a failure. Parsers report bad input as an empty
 * optional, while the integer rounding clamps instead.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/engine/Numbers.h"

using namespace engine::numbers;

namespace {

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2. At 1e15 a double can still hold the
// half exactly, which makes that row a true tie. Since -0.0 equals 0.0, the -0.5 row doesn't check
// the sign of zero.
TEST(Numbers, RoundHalfEvenTiesGoToEven) {
    struct Case {
        double in;
        double out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {1e15 + 0.5, 1e15}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfEven(3.5f), 4.0f);
}

// Casting an out-of-range or NaN double to int is undefined behaviour, so these inputs have to be
// handled before the cast.
TEST(Numbers, RoundHalfEvenToIntClampsAndTreatsNaNAsZero) {
    struct Case {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1e20, std::numeric_limits<int>::max()},
                 {-1e20, std::numeric_limits<int>::min()}, {std::nan(""), 0},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEvenToInt(c.in), c.out) << c.in;
}

// The product is single precision too. 0.3f * 100 lands just above 30 and gives 31, whereas 0.1f,
// also slightly too large, gives a product that rounds to exactly 10 and stays 10. Doing the
// multiplication in double would turn that 10 into 11.
TEST(Numbers, CeilPercentFollowsSinglePrecision) {
    // Single-precision quotients just above the exact value round up a whole percent.
    struct Case {
        float value, maximum;
        int percent;
    } cases[] = {
        {3, 10, 31}, {6, 10, 61}, {12, 10, 121}, {1, 3, 34}, {2, 3, 67}, {1, 7, 15},
        {7, 10, 70}, {1, 10, 10}, {9, 10, 90}, {5, 10, 50}, {29, 100, 29},
        {0, 10, 0},  {10, 10, 100}, {-1, 10, -10},
        {5, 0, 0},   // no range: not a number of percent
        {std::numeric_limits<float>::infinity(), 10, 0},
        {std::numeric_limits<float>::max(), 1e-30f, 0},
    };
    // A zero maximum, an infinite value and a quotient that overflows to infinity all end as 0.
    for (const auto& c : cases) EXPECT_EQ(CeilPercent(c.value, c.maximum), c.percent) << c.value << "/" << c.maximum;
    EXPECT_EQ(CeilPercent(0.3f), 31);
    EXPECT_EQ(CeilPercent(0.25f), 25);
}

// The width counts digits, not the sign, so -5 at width 2 is "-05". It is a minimum: longer
// numbers are not cut, and zero or negative widths add nothing. The smallest long long has no
// positive counterpart, so it can't simply be negated.
TEST(Numbers, ZeroPad) {
    struct Case {
        long long v;
        int width;
        const char* text;
    } cases[] = {{7, 2, "07"},   {12, 2, "12"},   {123, 2, "123"}, {0, 3, "000"}, {-5, 2, "-05"},
                 {5, 0, "5"},    {5, -1, "5"},    {0, 0, "0"},
                 {std::numeric_limits<long long>::min(), 1, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.v, c.width), c.text) << c.v << " " << c.width;
}

// Text conversions run under a comma-decimal locale when the system has one.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // setlocale returns null for a locale that isn't installed, so the loop stops at the first
        // that works. The last entry uses a dot, so with it the tests still run but don't exercise
        // the comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
            if (std::setlocale(LC_ALL, name)) break;
    }
    // The locale belongs to the whole process; left in place it would affect the tests that
    // follow.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, FloatTextIsShortestRoundTripWithDot) {
    struct FloatCase {
        float v;
        const char* text;
    } floats[] = {{0.1f, "0.1"}, {1.5f, "1.5"}, {100.0f, "100"}, {-0.25f, "-0.25"}, {0.0f, "0"},
                  {-0.0f, "-0"}, {1e20f, "1e+20"}, {3.4028235e38f, "3.4028235e+38"},
                  {std::numeric_limits<float>::infinity(), "inf"}};
    for (const auto& c : floats) EXPECT_EQ(FloatToString(c.v), c.text);
    // The double and float forms are separate cases: 0.1f widened to double would print many more
    // digits than "0.1".
    EXPECT_EQ(FloatToString(0.1), "0.1");
    EXPECT_EQ(FloatToString(0.1f + 0.2f), "0.3");  // float sum lands on the float nearest 0.3
    EXPECT_EQ(FloatToString(0.1 + 0.2), "0.30000000000000004");
    // Includes the smallest subnormal and the smallest normal double, so the parser must accept
    // tiny values even though it refuses 1e999.
    for (double v : {1.0 / 3.0, 123456.789, 5e-324, -2.2250738585072014e-308})
        EXPECT_EQ(*ParseDouble(FloatToString(v)), v);
}

// Blanks around the number and a single sign are allowed, but the rest must be decimal digits to
// the end. One past the largest value gives no result rather than a clamped one.
TEST_F(CommaLocale, ParseIntegers) {
    struct Case {
        const char* text;
        std::optional<long long> v;
    } cases[] = {{"42", 42},
                 {"-17", -17},
                 {"+8", 8},
                 {"  12\t", 12},
                 {"007", 7},
                 {"9223372036854775807", 9223372036854775807LL},
                 {"9223372036854775808", std::nullopt},
                 {"", std::nullopt},
                 {"   ", std::nullopt},
                 {"+", std::nullopt},
                 {"+-3", std::nullopt},
                 {"12a", std::nullopt},
                 {"1 2", std::nullopt},
                 {"1.5", std::nullopt},
                 {"0x10", std::nullopt},
                 {"1,000", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseInt64(c.text), c.v) << "'" << c.text << "'";
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(ParseInt("-2147483648"), -2147483647 - 1);
}

// The dot is the decimal mark whatever the locale, so "1,5" is refused even where it would be
// local usage. The word "inf" is refused as well, so an infinity written by FloatToString doesn't
// read back.
TEST_F(CommaLocale, ParseFloats) {
    struct Case {
        const char* text;
        std::optional<double> v;
    } cases[] = {{"1.5", 1.5},         {"-0.25", -0.25},      {"+2", 2.0},          {" 3.0 ", 3.0},
                 {"1e3", 1000.0},      {"1E-2", 0.01},        {".5", 0.5},          {"5.", 5.0},
                 {"1,5", std::nullopt}, {"", std::nullopt},    {"abc", std::nullopt}, {"1.5x", std::nullopt},
                 {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.v) << "'" << c.text << "'";
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("1e39"), std::nullopt);  // beyond float
}

}  // namespace
