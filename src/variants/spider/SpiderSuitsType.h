#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// Suits in play. The values are stored in saved games.
enum class SpiderSuitsType : int32_t
{
    OneSuit = 0,
    TwoSuits = 1,
    FourSuits = 2,
};

} // namespace Kerrowan::Model::Enum
