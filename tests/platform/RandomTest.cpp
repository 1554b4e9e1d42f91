/*
 * Checks the static Random generator: the same seed repeats a sequence, integer ranges leave out
 * their maximum, and float ranges may include both ends. The generator is shared state, so tests
 * that depend on particular draws call InitState first.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Platform::Random;

namespace
{

// Mixes the integer, float and Value draws so that all three are shown to follow the seed. Each
// call reseeds, so the order in which a comparison evaluates its two sides does not matter.
// Integers below 1000 are exact as floats.
std::vector<float> Draws(unsigned seed)
{
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i)
    {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-1.0f, 1.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

} // namespace

TEST(RandomTest, SameSeedGivesTheSameSequence)
{
    EXPECT_EQ(Draws(1234), Draws(1234));
    EXPECT_NE(Draws(1234), Draws(1235));
}

// Deals are replayed from a seed on every platform, so the mapping must not depend on the standard library.
TEST(RandomTest, IntegerRangeIsTheSameOnEveryStandardLibrary)
{
    Random::InitState(5489);
    std::vector<int> draws;
    draws.reserve(5);
    for (int i = 0; i < 5; ++i)
    {
        draws.push_back(Random::Range(0, 10));
    }
    // These numbers are fixed on purpose: a change to the generator or to the way its output is
    // mapped to a range alters them, and with them each deal replayed from a seed.
    EXPECT_EQ(draws, (std::vector<int>{2, 2, 4, 5, 4}));
}

TEST(RandomTest, IntegerRangeExcludesMaxAndReachesBothEnds)
{
    struct Case
    {
        int min;
        int max;
    };
    // The widest of these ranges holds six values, so 2000 draws leave ample room to meet both
    // ends. {10, 11} holds only 10, which is both the first and the last. The ranges at INT_MIN
    // and INT_MAX catch arithmetic that overflows near the limits.
    for (const Case c : {Case{-3, 3}, Case{0, 2}, Case{10, 11}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX}})
    {
        Random::InitState(7);
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 2000; ++i)
        {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            sawMin = sawMin || value == c.min;
            sawLast = sawLast || value == c.max - 1;
        }
        EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, EmptyOrReversedRangeReturnsMin)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range gives its first argument, 5, and not the smaller of the two.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(2.5f, 1.0f), 2.5f);
}

TEST(RandomTest, FullIntegerRangeStaysInBounds)
{
    Random::InitState(99);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i)
    {
        // The width of this range is 4294967295, too large for an int, so it must be worked out in
        // a wider or unsigned type. Seeing both signs shows that the range was not cut short.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatsStayWithinTheirInclusiveBounds)
{
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i)
    {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        // Unlike the integer range, the float range may return its upper bound, hence LE here.
        ASSERT_LE(value, 1.0f);
        const float ranged = Random::Range(-2.0f, 0.5f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 0.5f);
    }
}
