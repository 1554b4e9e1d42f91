#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The value is the number of free cells in play; it is stored in saved games.
enum class FreecellAmountType : int32_t
{
    OneFreeCell = 1,
    TwoFreeCell = 2,
    FourFreeCell = 4,
};

} // namespace Kerrowan::Model::Enum
