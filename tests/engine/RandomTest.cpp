/*
 * Checks that Random, the shared static source, and Rng, the separate generators, repeat under a
 * seed and stay within their ranges. Random::Seed fixes both the shared draws and the sequences of
 * generators created afterwards without a seed. Tests therefore seed first and then draw in a
 * fixed order.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/Rng.h"

using engine::Random;
using engine::Rng;

namespace {

// Collects 100 values, 60 from the shared source and 40 from two new generators. Floats and ints
// of this size convert to double exactly, so whole runs can be compared with ==.
std::vector<double> Draws() {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(Random::Value());
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-2.f, 2.f));
    }
    Rng first;
    Rng second;
    for (int i = 0; i < 20; ++i) {
        out.push_back(first.Next(1000));
        out.push_back(second.Next(1000));
    }
    return out;
}

TEST(RandomTest, OneSeedReproducesTheSharedSourceAndEveryNewRng) {
    Random::Seed(7);
    const std::vector<double> a = Draws();
    Random::Seed(7);
    EXPECT_EQ(Draws(), a);
    Random::Seed(8);
    EXPECT_NE(Draws(), a);

    Random::Seed(7);
    Rng first;
    Rng second;
    std::vector<int> x, y;
    for (int i = 0; i < 20; ++i) {
        x.push_back(first.Next());
        y.push_back(second.Next());
    }
    EXPECT_NE(x, y);  // each Rng has its own sequence
    Rng fixed(123), again(123);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fixed.NextU64(), again.NextU64());
}

TEST(RandomTest, RangesAreRespected) {
    Random::Seed(99);
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
    }
    // The mean of 200000 uniform draws strays by roughly 0.0006, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / n, 0.5, 0.01);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);  // the maximum is exclusive
        seen.insert(v);
    }
    // All of -3 to 2 turned up, the minimum included.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }

    Rng rng(1);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(-5), 0);
    // An empty or reversed range gives its minimum instead of failing.
    EXPECT_EQ(rng.Next(4, 2), 4);
    for (int i = 0; i < 1000; ++i) {
        const double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // This span is 2^32 - 1, too wide for an int, so the width cannot be computed in int
        // arithmetic.
        const int wide = rng.Next(INT32_MIN, INT32_MAX);
        ASSERT_LT(wide, INT32_MAX);
    }
}

}  // namespace
