#include "solver/FreecellSolver.h"

#include "solver/FreecellPosition.h"
#include "solver/PhasedSearch.h"

#include <array>

namespace Kerrowan::Controller
{

namespace
{

using MoveSet = FreecellPosition::MoveSet;

// Short searches, each weighing tables its own way (Weights: cards out, blocked, buried, cells used, empty columns,
// misplaced), over moves with a purpose first: the deals one of them finds hard are mostly easy for another, so
// one after the other they find nearly every win within a few hundred tables. Searches over every move follow,
// in the same manner; only they can prove that there is no win, and the last one has the rest of the budget.
// The order and shares were chosen by how these searches did on deals 1 to 8000 and on the hardest deals up to
// 32000.
constexpr auto PHASES = std::to_array<FreecellPosition::Phase>({
    {MoveSet::Purposeful, {2, 0, 1, 6, 2, 2}, 100, false},
    {MoveSet::Purposeful, {2, 1, 1, 3, 1, 1}, 100, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 100, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 100, false},
    {MoveSet::Purposeful, {3, 0, 2, 5, 1, 1}, 200, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 100, false},
    {MoveSet::Purposeful, {2, 0, 0, 2, 1, 2}, 200, false},
    {MoveSet::Purposeful, {2, 0, 0, 4, 1, 2}, 200, false},
    {MoveSet::Purposeful, {4, 0, 1, 2, 1, 3}, 200, false},
    {MoveSet::Purposeful, {4, 0, 1, 6, 3, 2}, 400, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 200, false},
    {MoveSet::Purposeful, {3, 0, 3, 6, 2, 2}, 200, false},
    {MoveSet::Purposeful, {1, 0, 1, 1, 1, 1}, 800, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 800, false},
    {MoveSet::Purposeful, {2, 0, 0, 3, 1, 2}, 60, false},
    {MoveSet::Purposeful, {3, 0, 1, 6, 2, 2}, 200, false},
    {MoveSet::Purposeful, {4, 1, 2, 4, 2, 1}, 400, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 3'000, false},
    {MoveSet::Purposeful, {2, 0, 2, 3, 1, 2}, 100, false},
    {MoveSet::Purposeful, {3, 1, 1, 2, 1, 2}, 1'500, false},
    {MoveSet::Purposeful, {6, 0, 1, 4, 2, 3}, 100, false},
    {MoveSet::Purposeful, {2, 0, 0, 3, 1, 2}, 100, false},
    {MoveSet::Purposeful, {2, 1, 1, 3, 1, 1}, 3'000, false},
    {MoveSet::Purposeful, {2, 0, 1, 6, 2, 2}, 1'500, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 800, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 3'000, false},
    {MoveSet::Purposeful, {4, 0, 1, 6, 3, 2}, 12'000, false},
    {MoveSet::Purposeful, {4, 0, 1, 2, 1, 3}, 800, false},
    {MoveSet::Purposeful, {2, 0, 0, 2, 1, 2}, 1'500, false},
    {MoveSet::Purposeful, {1, 0, 1, 1, 1, 1}, 1'500, false},
    {MoveSet::Every, {2, 0, 0, 3, 1, 2}, 1'000, true},
    {MoveSet::Every, {3, 0, 0, 6, 2, 2}, 1'000, true},
    {MoveSet::Every, {3, 0, 3, 3, 1, 2}, 1'000, true},
    {MoveSet::Every, {2, 0, 0, 2, 1, 2}, 1'000, true},
    {MoveSet::Every, {4, 1, 2, 4, 2, 1}, 1'000, true},
    {MoveSet::Every, {2, 0, 0, 4, 1, 2}, 5'000, true},
    {MoveSet::Every, {3, 0, 1, 4, 1, 1}, 5'000, true},
    {MoveSet::Every, {4, 0, 1, 6, 3, 2}, 5'000, true},
    {MoveSet::Every, {2, 0, 0, 2, 1, 2}, 20'000, true},
    {MoveSet::Every, {3, 0, 0, 6, 2, 2}, 50'000, true},
    {MoveSet::Every, {3, 1, 1, 2, 1, 2}, 10'000, true},
    {MoveSet::Every, {4, 0, 1, 6, 3, 2}, 500'000, true},
    {MoveSet::Every, {2, 0, 1, 6, 2, 2}, 0, true},
});

} // namespace

Model::SolveResult FreecellSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                         const std::atomic<bool>* cancel) const
{
    return SolveInPhases<FreecellPosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
