// Keyframe curves: Hermite evaluation and reading them from configuration data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Curve.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

// Samples curves at chosen times and compares the results with hand-worked values, then builds the
// same kind of curve from JSON. Good data must parse without any log line and survive a round trip
// through ToJson; bad data must leave one warning and a usable default line. LogCapture is created
// per case, so lines from one input can't count towards the next.
TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    const Case cases[] = {
        {"default line", AnimationCurve(), 0.3f, 0.3f},
        {"default line, before the first key", AnimationCurve(), -1, 0},
        {"default line, after the last key", AnimationCurve(), 2, 1},
        {"flat tangents give smoothstep", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        // h00*0 + h10*1*2 + h01*1 + h11*1*0 at s = 0.5: 0.125*2 + 0.5
        {"steep out tangent", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
        {"keys given out of order", AnimationCurve({{1, 1, 0, 0}, {0, 0, 0, 0}}), 0.25f, 0.15625f},
        {"middle key is hit exactly", AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}), 0.5f, 1},
        {"infinite tangent holds the left value", AnimationCurve({{0, 0.2f, 0, inf}, {1, 1, 0, 0}}), 0.9f, 0.2f},
        {"empty curve is zero", AnimationCurve(std::vector<Keyframe>{}), 0.5f, 0},
        {"line helper", AnimationCurve::Line(0, 2, 4, 0), 1, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5);
    }
}

TEST(AnimationCurve, ReadsConfigurationDataInBothShapes) {
    auto obj = nlohmann::json::parse(R"({"keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
        {"time": 1, "value": 1}]})");
    // Same curve as the object form, but as a bare array, with the keys in reverse order and
    // without tangents, so parsing also has to sort.
    auto arr = nlohmann::json::parse(R"([{"time": 1, "value": 1}, {"time": 0, "value": 0}])");
    for (const auto& j : {obj, arr}) {
        LogCapture logs;
        AnimationCurve c = AnimationCurve::FromJson(j);
        EXPECT_TRUE(logs.Lines().empty());
        ASSERT_EQ(c.keys().size(), 2u);
        EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-5);  // tangents default to 0
    }
    // Non-zero tangents make a lossy round trip visible: at 0.1 this curve gives 0.34375, but only
    // 0.15625 if the tangents were dropped. The three sample times fall in the first segment, on
    // the shared key and in the second segment.
    AnimationCurve bump({{0, 0, 0, 3}, {0.4f, 1, -1, -1}, {1, 0, 0, 0}});
    AnimationCurve back = AnimationCurve::FromJson(bump.ToJson());
    for (float t : {0.1f, 0.4f, 0.7f}) EXPECT_FLOAT_EQ(back.Evaluate(t), bump.Evaluate(t));
}

TEST(AnimationCurve, BrokenDataIsLoggedAndGivesTheDefaultLine) {
    const char* broken[] = {
        R"("curve")",
        R"({"points": []})",
        R"({"keys": []})",
        R"([{"time": 0}])",
        R"([{"time": "0", "value": 1}])",
        R"([{"time": 0, "value": 0, "inTangent": null}])",
        R"([3, 4])",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        LogCapture logs;
        AnimationCurve c = AnimationCurve::FromJson(nlohmann::json::parse(text));
        // Asserted rather than expected, because the next checks index the first line.
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(logs.Lines()[0].text.find("AnimationCurve: "), std::string::npos);
        // A value of 0.3 tells the default line from a flat-tangent curve, which would give 0.216
        // here.
        EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 0.3f);
    }
}

}  // namespace
