#pragma once

#include "undo/UndoData.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellDifficultyType.h"

namespace Kerrowan::Controller
{

// A saved FreeCell game: the history, the number of free cells and the kind of deal.
class FreecellUndoData : public UndoData
{
public:
    Kerrowan::Model::Enum::FreecellAmountType AmountType = Kerrowan::Model::Enum::FreecellAmountType::FourFreeCell;
    Kerrowan::Model::Enum::FreecellDifficultyType Difficulty = Kerrowan::Model::Enum::FreecellDifficultyType::Random;

    bool operator==(const FreecellUndoData&) const = default;
};

} // namespace Kerrowan::Controller
