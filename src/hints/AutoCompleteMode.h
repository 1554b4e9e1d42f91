#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

enum class AutoCompleteMode : int32_t
{
    FullGameSession = 0,       // the auto-complete button may show at any time
    OnlyWhenAllDecksClear = 1, // only once every column is open and the stock is dealt out
};

} // namespace Kerrowan::Model::Enum
