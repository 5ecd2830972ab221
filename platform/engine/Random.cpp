#include "platform/engine/Random.h"

namespace engine {

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);  // 1 .. 2^32-1
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // Divide by the largest output so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float lo, float hi) {
    float v = lo + (hi - lo) * Value();
    // Rounding in the sum can step just past an end.
    float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
    return v < a ? a : (v > b ? b : v);
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Random Random::Fork() { return Random(Next()); }

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace engine
