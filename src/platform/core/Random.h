#pragma once

#include "platform/core/RandomGenerator.h"

namespace Platform
{

// One shared generator (std::mt19937), seeded from the clock unless InitState is called. Main thread only.
// The mapping from generator output to ranges is our own, not <random>'s distributions, so one seed gives the same
// deals with every standard library (desktop and phone).
class Random
{
public:
    static void InitState(unsigned seed);
    static int Range(int minInclusive, int maxExclusive); // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // 0..1, both ends included
    // The generator behind the calls above, for code that draws through a RandomGenerator.
    static RandomGenerator& Shared();
};

} // namespace Platform
