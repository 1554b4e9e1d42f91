#include "solver/KlondikeSolver.h"

#include "solver/KlondikePosition.h"
#include "solver/PhasedSearch.h"

#include <array>

namespace Kerrowan::Controller
{

namespace
{

using MoveSet = KlondikePosition::MoveSet;

// First without the moves that only shuffle the table, which finds most wins soon; then with every move, which
// finds the rest and is the search that can prove there is no win.
constexpr std::array<KlondikePosition::Phase, 2> PHASES = {{
    {MoveSet::Purposeful, 300'000, false},
    {MoveSet::Every, 0, true},
}};

} // namespace

Model::SolveResult KlondikeSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                         const std::atomic<bool>* cancel) const
{
    return SolveInPhases<KlondikePosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
