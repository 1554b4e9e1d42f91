#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The kind of a pile. The values are stored in saved games.
enum class DeckType : int32_t
{
    DECK_TYPE_BOTTOM = 1,
    DECK_TYPE_ACE = 2,
    DECK_TYPE_PACK = 3,
    DECK_TYPE_WASTE = 4,
    DECK_TYPE_FREECELL = 5,
    DECK_TYPE_TRIPEAKS = 6,
    DECK_TYPE_EMPTY = 99,
};

} // namespace Kerrowan::Model::Enum
