/*
 * Forwards to one process-wide generator, so each draw advances the sequence for all its users.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <chrono>

namespace Platform
{

RandomGenerator& Random::Shared()
{
    static RandomGenerator generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

void Random::InitState(unsigned seed)
{
    Shared().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    return Shared().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Negated so that a NaN bound also returns minInclusive; no draw is used up here.
    if (!(maxInclusive > minInclusive))
    {
        return minInclusive;
    }
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding in the sum above could step just past a bound.
    return std::clamp(value, minInclusive, maxInclusive);
}

float Random::Value()
{
    return Shared().Value();
}

} // namespace Platform
