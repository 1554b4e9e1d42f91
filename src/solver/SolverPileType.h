#pragma once

namespace Kerrowan::Model::Enum
{

// The kinds of pile a solver knows; they match the game's pile types (DeckType) one for one.
enum class SolverPileType : int
{
    Column,
    Foundation,
    FreeCell,
    Waste,
    Stock,
    Layout // TriPeaks
};

} // namespace Kerrowan::Model::Enum
