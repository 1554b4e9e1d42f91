#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// Keys of the spacing table of a rules engine.
enum class DeckSpacesTypes : int32_t
{
    DECK_SPACE_VERTICAL_BOTTOM_OPENED = 1,
    DECK_SPACE_VERTICAL_BOTTOM_CLOSED = 2,
    DECK_SPACE_HORIONTAL_WASTE = 3,
    DECK_SPACE_VERTICAL_ACE = 4,
    DECK_SPACE_VERTICAL_FREECELL = 5,
    DECK_PACK_HORIZONTAL = 6,
};

} // namespace Kerrowan::Model::Enum
