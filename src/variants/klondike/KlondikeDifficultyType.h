#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The kind of deal.
enum class KlondikeDifficultyType : int32_t
{
    Random = 0,
    Easy = 1,
};

} // namespace Kerrowan::Model::Enum
