/*
 * Reads typed fields from JSON and reports bad values through Error, leaving the caller's variable
 * untouched. The readers share one pattern: a missing or null key returns true without writing, a
 * wrong value returns false. ShortFloat serves the writing side, turning a float into a double
 * that prints briefly.
 */
#include "game/Utils/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace game {

void JsonFields::Error(const std::string& where, const std::string& what) const {
    std::string line = source_ + (where.empty() ? "" : ": " + where) + ": " + what;
    if (lines_)
        lines_->push_back(std::move(line));
    else
        engine::Debug::LogError(line);
}

const JsonFields::json& JsonFields::List(const json& j, const char* key, const std::string& where) const {
    // Static because the method returns a reference. In the other case the reference points into
    // j, so j must outlive its use.
    static const json kEmpty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) {
        Error(where, std::string("'") + key + "' is not a list; left empty");
        return kEmpty;
    }
    return *it;
}

std::string JsonFields::Quote(const json& v) { return engine::JsonQuote(v); }

bool JsonFields::Float(const json& j, const char* key, float& out, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // Anything that rounds to a finite float is one: the shortest text of FLT_MAX,
    // 3.4028235e+38, lies just above it as a double.
    constexpr float kMax = std::numeric_limits<float>::max();
    // Floats near the maximum are 2^104 apart, so from half a step, 2^103, above it a double would
    // round to infinity.
    const double limit = static_cast<double>(kMax) + std::ldexp(1.0, 103);  // half a step above
    const double d = it->is_number() ? it->get<double>() : 0.0;
    if (!it->is_number() || !std::isfinite(d) || std::fabs(d) >= limit) {
        Error(where, std::string("'") + key + "' = " + Quote(*it) + " is not a number");
        return false;
    }
    // Values between the maximum and the limit are clamped: 3.4028235e+38 becomes FLT_MAX.
    out = d > kMax ? kMax : d < -kMax ? -kMax : static_cast<float>(d);
    return true;
}

bool JsonFields::Point(const json& j, const char* key, engine::Vec2& out, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // The key joins the location, so an error inside the point names it: "car 3" and "pos" give
    // "car 3 pos".
    return PointValue(*it, out, where + (where.empty() ? "" : " ") + key);
}

bool JsonFields::PointValue(const json& v, engine::Vec2& out, const std::string& where) const {
    if (!v.is_object()) {
        Error(where, Quote(v) + " is not a point");
        return false;
    }
    // Filled as a copy, so a bad y does not leave a new x behind. A missing axis keeps its old
    // value: {"y": 3} over (1, 2) gives (1, 3).
    engine::Vec2 p = out;
    if (!Float(v, "x", p.x, where) || !Float(v, "y", p.y, where)) return false;
    out = p;
    return true;
}

bool JsonFields::String(const json& j, const char* key, std::string& out, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        Error(where, std::string("'") + key + "' = " + Quote(*it) + " is not a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool JsonFields::Int(const json& j, const char* key, int& out, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    std::optional<long long> n = Integer(*it);
    // A whole number outside the int range is reported too, for example 3000000000, rather than
    // cut down.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        Error(where, std::string("'") + key + "' = " + Quote(*it) + " is not a whole number");
        return false;
    }
    out = static_cast<int>(*n);
    return true;
}

std::optional<long long> JsonFields::Integer(const json& v) {
    // Tested first because is_number_integer also accepts unsigned values, and one above the long
    // long range would wrap.
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Accepts 2.0 but not 2.5. Below 1e15 a double still holds whole numbers exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    }
    return std::nullopt;
}

// Goes through the shortest text: casting 0.1f directly would give 0.10000000149011612, while
// parsing "0.1" gives 0.1.
double ShortFloat(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    // Near the float's limit the shortest text lies beyond it as a double; there the
    // exact value is written, so what is written is what is read.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return static_cast<double>(f);
    return d;
}

}  // namespace game
