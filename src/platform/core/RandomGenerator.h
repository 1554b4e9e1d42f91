#pragma once

#include <random>

namespace Platform
{

// A uniform generator of its own (std::mt19937) with the integer mapping of Random, so a seed gives the same
// sequence here as through the shared generator. One instance belongs to one thread.
class RandomGenerator
{
public:
    explicit RandomGenerator(unsigned seed);

    void Seed(unsigned seed);
    int Range(int minInclusive, int maxExclusive); // returns min when max <= min
    float Value();                                 // 0..1, both ends included

private:
    std::mt19937 _engine;
};

} // namespace Platform
