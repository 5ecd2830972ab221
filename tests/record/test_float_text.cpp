// Floats in the game's JSON files: what is written reads back as the same float.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Log.h"

namespace {

using game::JsonFields;
using nlohmann::json;

TEST(FloatText, EveryFiniteFloatReadsBackAsWritten) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // Edges of the range: both zeros, the smallest subnormal (1e-45f), the smallest normal, and
    // the largest with its neighbour below.
    const float values[] = {0.0f, -0.0f, 0.1f, -3.75f, 1e-45f, std::numeric_limits<float>::min(), 1e38f,
                            kMax, -kMax, std::nextafter(kMax, 0.0f)};
    const JsonFields f("test");
    for (float v : values) {
        SCOPED_TRACE(v);
        const std::string text = json{{"x", game::ShortFloat(v)}}.dump();
        // None of the values, so a reader that reports success without writing is caught.
        float out = 12345.0f;
        engine::LogCapture cap;
        ASSERT_TRUE(f.Float(json::parse(text), "x", out, "")) << text;
        EXPECT_EQ(out, v) << text;
        // 0.0 == -0.0 holds, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit(out), std::signbit(v));
        EXPECT_TRUE(cap.Lines().empty());
    }
}

TEST(FloatText, TextsThatRoundToAFloatAreFloatsAndTheRestAreNot) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Row {
        const char* text;
        bool ok;
        float value;
    };
    // Texts are parsed as doubles and then narrowed. Halfway between FLT_MAX and 2^128 a tie
    // rounds to even, here to infinity, so two texts that differ in the last digit fall on
    // different sides. A quoted 1 is a string and is refused.
    const Row rows[] = {
        {"3.4028235e+38", true, kMax},  // FLT_MAX's shortest text, written by other tools
        {"-3.4028235e+38", true, -kMax},
        {"3.4028235677973362e+38", true, kMax},  // just below the midpoint to infinity
        {"3.4028235677973366e+38", false, 0},    // the midpoint rounds to infinity
        {"1e39", false, 0},
        {"\"1\"", false, 0},
    };
    const JsonFields f("test");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        float out = 0;
        engine::LogCapture cap;
        EXPECT_EQ(f.Float(json::parse(std::string("{\"x\":") + r.text + "}"), "x", out, ""), r.ok);
        if (r.ok) {
            EXPECT_EQ(out, r.value);
        }
        // The message must appear exactly when the value is refused.
        EXPECT_EQ(cap.Has("is not a number"), !r.ok);
    }
}

}  // namespace
