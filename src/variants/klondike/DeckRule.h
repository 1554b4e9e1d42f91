#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// Cards drawn per stock tap. The values are stored in saved games.
enum class DeckRule : int32_t
{
    ONE_RULE = 0,
    THREE_RULE = 1,
};

} // namespace Kerrowan::Model::Enum
