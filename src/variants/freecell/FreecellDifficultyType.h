#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The kind of deal. The values are stored in saved games.
enum class FreecellDifficultyType : int32_t
{
    Random = 0,
    Easy = 1,
};

} // namespace Kerrowan::Model::Enum
