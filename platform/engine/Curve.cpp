/*
 * Builds keyframe curves from code or JSON, writes them back, and evaluates them by cubic Hermite
 * interpolation. The constructor that takes a list sorts it, and Evaluate relies on that order for
 * its end checks and binary search.
 */
#include "platform/engine/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

AnimationCurve::AnimationCurve() : keys_{{0, 0, 1, 1}, {1, 1, 1, 1}} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable, so keys sharing a time keep their given order, which decides the values
    // on either side of the jump they form.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Line(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get a flat slope. From (0, 2) to (4, 10) the slope
    // is 2.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

namespace {
bool ReadNumber(const nlohmann::json& key, const char* name, float& out, bool required) {
    auto it = key.find(name);
    // An absent optional field succeeds and leaves out at the caller's default.
    if (it == key.end()) return !required;
    if (!it->is_number()) return false;
    double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}
}  // namespace

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            Debug::LogWarning("AnimationCurve: no \"keys\" list, using the default line");
            return {};
        }
        list = &*it;
    }
    if (!list->is_array() || list->empty()) {
        Debug::LogWarning("AnimationCurve: keys must be a non-empty list, using the default line");
        return {};
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& k = (*list)[i];
        Keyframe f;
        bool ok = k.is_object() && ReadNumber(k, "time", f.time, true) && ReadNumber(k, "value", f.value, true) &&
                  ReadNumber(k, "inTangent", f.inTangent, false) && ReadNumber(k, "outTangent", f.outTangent, false);
        if (!ok) {
            Debug::LogWarning("AnimationCurve: key " + std::to_string(i) + " is not a valid keyframe, using the default line");
            // One bad key rejects the whole list; keys read before it are not used.
            return {};
        }
        keys.push_back(f);
    }
    return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& k : keys_)
        list.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", list}};
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // For t strictly between the first and last times, hi is neither begin nor end, so hi - 1 is
    // valid. If t equals the time of an inner key, that key becomes k0; among duplicates it is the
    // last one.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt below.
    // With keys (0, 0) and (2, 4), outTangent 2 and inTangent 0, t = 1 gives s = 0.5 and 0.125 * 2
    // * 2 + 0.5 * 4 = 2.5.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
