#include "solver/SpiderSolver.h"

#include "solver/PhasedSearch.h"
#include "solver/SpiderPosition.h"

#include <array>

namespace Kerrowan::Controller
{

namespace
{

using MoveSet = SpiderPosition::MoveSet;

// First only runs that better the table, which finds most wins soon; then every move, which finds the rest and
// is the search that can prove there is no win.
constexpr std::array<SpiderPosition::Phase, 2> PHASES = {{
    {MoveSet::Purposeful, 1'000'000, false},
    {MoveSet::Every, 0, true},
}};

} // namespace

Model::SolveResult SpiderSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                       const std::atomic<bool>* cancel) const
{
    return SolveInPhases<SpiderPosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
