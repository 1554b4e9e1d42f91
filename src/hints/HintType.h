#pragma once

#include <cstdint>

namespace Kerrowan::Model::Enum
{

// The kind of a hint request.
enum class HintType : int32_t
{
    Hint = 0,         // hint button: fly the card, bring it back, advance to the next hint
    CardClick = 1,    // tap-to-place: fly the tapped card and make the move
    AutoComplete = 2, // one auto-complete step: fly the first auto-complete move's card and make the move
};

} // namespace Kerrowan::Model::Enum
