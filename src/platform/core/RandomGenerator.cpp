/*
 * Maps the raw 32-bit output of the engine to integer ranges and to a float.
 */
#include "platform/core/RandomGenerator.h"

#include <cstdint>

namespace Platform
{

RandomGenerator::RandomGenerator(unsigned seed) : _engine(seed)
{
}

void RandomGenerator::Seed(unsigned seed)
{
    _engine.seed(seed);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Widened first: the distance between two ints can exceed the int range.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws from the incomplete last block of `span` are thrown away.
    constexpr std::uint64_t OUTCOMES = std::uint64_t{1} << 32;
    // With a span of 6, 2^32 % 6 is 4, so the four highest draws are rejected and drawn again.
    const std::uint64_t limit = OUTCOMES - OUTCOMES % span;
    std::uint64_t draw = 0;
    do
    {
        draw = _engine();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float RandomGenerator::Value()
{
    // Dividing by the largest output makes exactly 1 reachable.
    return static_cast<float>(static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max()));
}

} // namespace Platform
