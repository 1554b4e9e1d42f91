#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The player's preferred hand; the table layout mirrors for LEFT.
enum class HandOrientation : int32_t
{
    RIGHT = 0,
    LEFT = 1,
};

} // namespace Kerrowan::Model::Enum
