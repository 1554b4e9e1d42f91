#include "platform/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

namespace Platform
{

namespace
{

std::mt19937& Generator()
{
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

void Random::InitState(unsigned seed)
{
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws from the incomplete last block of `span` are thrown away.
    constexpr std::uint64_t OUTCOMES = std::uint64_t{1} << 32;
    const std::uint64_t limit = OUTCOMES - OUTCOMES % span;
    std::uint64_t draw = 0;
    do
    {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (!(maxInclusive > minInclusive))
    {
        return minInclusive;
    }
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    return std::clamp(value, minInclusive, maxInclusive);
}

float Random::Value()
{
    return static_cast<float>(static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max()));
}

} // namespace Platform
