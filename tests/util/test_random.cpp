/*
 * Checks the random generator for repeatable sequences, correct bounds and a plausible spread.
 * Seeds are fixed, so the statistical limits give the same verdict on each run of the same
 * generator. The later tests cover forked streams and the shared global generator.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/engine/Random.h"

using engine::Random;

namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(Random, IntRangeStaysInHalfOpenRangeAndCoversIt) {
    struct Case {
        int lo, hi;
    } cases[] = {{0, 1}, {0, 2}, {0, 7}, {-3, 3}, {10, 13}, {-2147483647 - 1, -2147483647}};
    Random r(7);
    for (const auto& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++seen[v];
        }
        // Seeing as many distinct values as the range is wide proves that each was drawn. The
        // widest case has 7 values for 2000 draws.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.hi) - c.lo) << c.lo << ".." << c.hi;
    }
    // The widest range and its ends.
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which overflows an int if computed as high minus low.
        int v = r.Range(-2147483647 - 1, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

TEST(Random, EmptyIntRangeGivesLow) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed integer bounds are not swapped: the first argument comes back.
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, FloatValuesInRange) {
    Random r(3);
    // Unlike the integer form, both ends are allowed and the bounds may come in either order.
    // Equal bounds must return exactly that value.
    struct Case {
        float lo, hi;
    } cases[] = {{0, 1}, {-1, 1}, {2.5f, 2.5f}, {10, -10}, {-1e-8f, 1}};
    for (const auto& c : cases) {
        float a = std::min(c.lo, c.hi), b = std::max(c.lo, c.hi);
        for (int i = 0; i < 2000; ++i) {
            float v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, a);
            ASSERT_LE(v, b);
        }
    }
    // Start at the opposite ends so that the draws pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
    Random r(11);
    int quadrant[4] = {};
    int outerRing = 0;
    for (int i = 0; i < 4000; ++i) {
        engine::Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // Index bit 0 is set for negative x and bit 1 for negative y; about 1000 of the 4000
        // points fall in each quadrant.
        ++quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
        if (p.Length() > 0.9f) ++outerRing;
    }
    for (int q : quadrant) EXPECT_GT(q, 800);
    // Uniform over the area: the ring beyond 0.9 holds about 19 %.
    EXPECT_GT(outerRing, 4000 * 0.14);
    // The ring's share is 1 - 0.9 * 0.9 = 0.19, about 760 points. A radius drawn uniformly would
    // put only about 400 there and fail the lower limit.
    EXPECT_LT(outerRing, 4000 * 0.24);
}

TEST(Random, ForkGivesIndependentStreamsAndAdvancesParentByOne) {
    Random parent(99), twin(99);
    Random f1 = parent.Fork();
    Random f2 = parent.Fork();
    std::vector<int> s1, s2;
    for (int i = 0; i < 20; ++i) {
        s1.push_back(f1.Range(0, 1 << 30));
        s2.push_back(f2.Range(0, 1 << 30));
    }
    EXPECT_NE(s1, s2);
    // Two forks cost the parent two generator steps, so skipping two on the twin brings both to
    // the same state.
    twin.generator().discard(2);
    EXPECT_EQ(parent.Range(0, 1 << 30), twin.Range(0, 1 << 30));
    // Forks of equal parents are equal.
    Random p1(5), p2(5);
    Random g1 = p1.Fork(), g2 = p2.Fork();
    EXPECT_EQ(g1.Range(0, 1000000), g2.Range(0, 1000000));
}

TEST(Random, GlobalReseeds) {
    Random::Seed(1234);
    int a = Random::Global().Range(0, 1000000);
    Random::Seed(1234);
    EXPECT_EQ(Random::Global().Range(0, 1000000), a);
    // Seeding the global generator matches constructing one with the same seed.
    EXPECT_EQ(Random(1234).Range(0, 1000000), a);
}

}  // namespace
