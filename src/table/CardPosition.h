#pragma once

#include "platform/core/Math.h"

namespace Kerrowan::Model
{

// A position as the saved games and the TriPeaks layouts store it.
class CardPosition
{
public:
    float X = 0;
    float Y = 0;
    float Z = 0;

    CardPosition() = default;
    CardPosition(float x, float y, float z) : X(x), Y(y), Z(z) {}
    explicit CardPosition(Platform::Vector3 v) : X(v.x), Y(v.y), Z(v.z) {}
    CardPosition(int x, int y) : X(static_cast<float>(x)), Y(static_cast<float>(y)) {}

    Platform::Vector3 VectorPos() const { return {X, Y, Z}; }
    // Each component truncated toward zero.
    Platform::Vector3Int VectorPosInt() const
    {
        return {static_cast<int>(X), static_cast<int>(Y), static_cast<int>(Z)};
    }

    bool operator==(const CardPosition&) const = default;
};

} // namespace Kerrowan::Model
