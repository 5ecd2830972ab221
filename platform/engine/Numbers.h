#pragma once
// Number rounding and text that must not depend on the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace engine::numbers {

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4), as the engine rounds.
double RoundHalfEven(double v);
float RoundHalfEven(float v);
// The same as a whole number; NaN reads as 0 and the result is clamped to int.
int RoundHalfEvenToInt(double v);

// Progress percent rounded up, computed in single precision as the game always has:
// 3 of 10 gives 0.3f * 100 = 30.000002 and so 31. A maximum of zero or a result that
// is not finite reads as 0; the result is clamped to int.
int CeilPercent(float value, float maximum);
int CeilPercent(float fraction);

// Whole number with at least `width` digits: (7, 2) -> "07", (-5, 2) -> "-05".
std::string ZeroPad(long long v, int width);

// Shortest text that reads back to the same value, always with '.' ("0.1", "1e+20", "-0").
// Infinity and NaN come out as "inf", "-inf" and "nan".
std::string FloatToString(float v);
std::string FloatToString(double v);

// Locale-independent parsing. Surrounding ASCII spaces and tabs and a leading '+' are
// accepted; anything else that is not part of the number, an empty text, overflow, or
// (for floats) a value that is not finite is a failure.
std::optional<long long> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine::numbers
