/*
 * Maps progress t to an eased value; the curves run from 0 at t = 0 to 1 at t = 1, and t is not
 * clamped.
 */
#pragma once

#include <cmath>

namespace Platform
{

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutBack,
    InBack
};

inline float Evaluate(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The halves meet at t = 0.5 with the value 0.5.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::OutBack:
    {
        const float c1 = 1.70158f;
        const float c3 = c1 + 1;
        // Overshoots before settling: t = 0.5 gives about 1.088.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InBack:
    {
        const float c1 = 1.70158f;
        const float c3 = c1 + 1;
        // Pulls back below zero first: t = 0.5 gives about -0.088.
        return c3 * t * t * t - c1 * t * t;
    }
    }
    return t;
}

} // namespace Platform
