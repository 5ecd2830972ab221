/*
 * Converts between numbers and text and rounds to whole numbers, using from_chars and to_chars so
 * that the locale has no influence. Parsing goes through Trim and NumberBody before ParseNumber
 * demands that the whole remainder is consumed. Roundings that yield an int end in ClampToInt.
 */
#include "platform/engine/Numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine::numbers {

namespace {
int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast, which is undefined for a double outside the int
    // range.
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Trimmed text without a leading '+', or nothing when no digits could follow.
std::optional<std::string_view> NumberBody(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars takes a leading '-' but not a '+', so the plus is removed here. A second sign is
    // refused, or "+-5" would read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
    }
    // Catches blank text and a lone "+".
    if (s.empty()) return std::nullopt;
    return s;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    auto body = NumberBody(text);
    if (!body) return std::nullopt;
    T out{};
    const char* first = body->data();
    const char* last = first + body->size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The error code catches overflow, such as "3000000000" read as int; the pointer test refuses
    // trailing text, as in "12abc".
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts the words "inf" and "nan", so they have to be turned away here.
        if (!std::isfinite(out)) return std::nullopt;
    }
    return out;
}

template <typename T>
std::string ShortestText(T v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";  // cannot happen with this buffer size
    return std::string(buf, ptr);
}
}  // namespace

double RoundHalfEven(double v) { return std::nearbyint(v); }
float RoundHalfEven(float v) { return std::nearbyint(v); }
int RoundHalfEvenToInt(double v) { return ClampToInt(std::nearbyint(v)); }

int CeilPercent(float fraction) {
    float scaled = fraction * 100.0f;
    if (!std::isfinite(scaled)) return 0;
    return ClampToInt(std::ceil(scaled));
}

int CeilPercent(float value, float maximum) {
    if (maximum == 0.0f) return 0;
    // The quotient is taken in float before scaling: 1 of 4 gives 0.25, then 25. A negative zero
    // maximum also equals 0 and returned above.
    return CeilPercent(value / maximum);
}

std::string ZeroPad(long long v, int width) {
    // Magnitude as unsigned so LLONG_MIN does not overflow.
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(mag);
    // Width counts digits only, as the sign is added afterwards. Longer numbers are not cut: (123,
    // 2) stays "123".
    if (width > 0 && digits.size() < static_cast<size_t>(width)) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string FloatToString(float v) { return ShortestText(v); }
std::string FloatToString(double v) { return ShortestText(v); }

std::optional<long long> ParseInt64(std::string_view text) { return ParseNumber<long long>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

}  // namespace engine::numbers
