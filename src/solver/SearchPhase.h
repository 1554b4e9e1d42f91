#pragma once

#include "solver/SearchMoves.h"

#include <cstdint>

namespace Kerrowan::Controller
{

// One search of a solve run in phases (see SolveInPhases), for a position that weighs its tables by `TWeights`.
template <class TWeights> struct SearchPhase
{
    Model::Enum::SearchMoves Moves;
    TWeights Weighing;
    std::uint64_t States; // this phase's share of the budget; 0 for all that is left
    bool Proves;          // tries every move: running dry proves there is no win
};

} // namespace Kerrowan::Controller
