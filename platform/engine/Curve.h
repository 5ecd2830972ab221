#pragma once
// Keyframe curve with Hermite tangents, used as a custom ease and held in
// configuration tables.
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    // The straight line from (0, 0) to (1, 1).
    AnimationCurve();
    // Keys are sorted by time. An empty list evaluates to 0 everywhere.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Line(float t0, float v0, float t1, float v1);

    // Accepts {"keys": [...]} or a bare array of {"time", "value", "inTangent", "outTangent"}
    // (tangents default to 0). Anything unreadable is logged and gives the default line.
    static AnimationCurve FromJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    // Clamped to the first and last key outside their range; an infinite tangent holds
    // the left key's value over the segment (a step).
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
