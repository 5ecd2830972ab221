#pragma once
// Seedable random numbers. Code that draws takes a Random& (Random::Global() by default)
// so tests can inject a seeded one. The mapping from generator output to values is our
// own, not the standard distributions, so a seed gives the same values everywhere.
#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;
    explicit Random(uint32_t seed = kDefaultSeed) : gen_(seed) {}

    void Reseed(uint32_t seed) { gen_.seed(seed); }

    // Whole number in [lo, hiExclusive), uniform; lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // Number in [lo, hi] (either order).
    float Range(float lo, float hi);
    // Number in [0, 1], both ends included.
    float Value();
    // Uniform point in the unit disc (boundary included).
    Vec2 InsideUnitCircle();

    // A new generator seeded from this one: each shuffle pass draws from its own
    // stream, and the caller's stream moves on by exactly one draw.
    Random Fork();

    std::mt19937& generator() { return gen_; }

    // The process-wide generator.
    static Random& Global();
    static void Seed(uint32_t seed) { Global().Reseed(seed); }

private:
    uint32_t Next() { return static_cast<uint32_t>(gen_()); }
    std::mt19937 gen_;
};

}  // namespace engine
