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
// one after the other they find nearly every win within a few hundred tables. The order and shares of these come
// from how each search did on deals 1 to 32000, picking each time the one that solved most deals per table spent
// on the deals still open. Searches over every move follow, in turns with growing shares (so no single way of
// weighing can hold up a hard deal); only they can prove that there is no win, and the last one has the rest of
// the budget.
constexpr auto PHASES = std::to_array<FreecellPosition::Phase>({
    {MoveSet::Purposeful, {4, 0, 1, 6, 3, 2}, 100, false},
    {MoveSet::Purposeful, {2, 1, 1, 3, 1, 1}, 100, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 100, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 150, false},
    {MoveSet::Purposeful, {2, 0, 1, 6, 2, 2}, 200, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 100, false},
    {MoveSet::Purposeful, {2, 0, 0, 2, 1, 2}, 150, false},
    {MoveSet::Purposeful, {3, 0, 3, 6, 2, 2}, 150, false},
    {MoveSet::Purposeful, {1, 0, 1, 1, 1, 1}, 400, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 600, false},
    {MoveSet::Purposeful, {3, 0, 2, 5, 1, 1}, 100, false},
    {MoveSet::Purposeful, {3, 1, 1, 2, 1, 2}, 800, false},
    {MoveSet::Purposeful, {2, 0, 0, 4, 1, 2}, 300, false},
    {MoveSet::Purposeful, {4, 1, 2, 4, 2, 1}, 200, false},
    {MoveSet::Purposeful, {2, 0, 0, 3, 1, 2}, 150, false},
    {MoveSet::Purposeful, {4, 0, 1, 6, 3, 2}, 800, false},
    {MoveSet::Purposeful, {2, 1, 1, 3, 1, 1}, 1'600, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 1'600, false},
    {MoveSet::Purposeful, {3, 0, 1, 4, 0, 1}, 100, false},
    {MoveSet::Purposeful, {2, 0, 1, 2, 1, 2}, 100, false},
    {MoveSet::Purposeful, {2, 0, 0, 2, 1, 2}, 600, false},
    {MoveSet::Purposeful, {4, 0, 1, 2, 1, 3}, 1'600, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 2'500, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 400, false},
    {MoveSet::Purposeful, {6, 0, 1, 4, 2, 3}, 150, false},
    {MoveSet::Purposeful, {4, 1, 2, 4, 2, 1}, 3'500, false},
    {MoveSet::Purposeful, {3, 2, 1, 2, 1, 0}, 8'000, false},
    {MoveSet::Purposeful, {2, 0, 2, 3, 1, 2}, 300, false},
    {MoveSet::Purposeful, {3, 0, 3, 6, 2, 2}, 200, false},
    {MoveSet::Purposeful, {2, 0, 1, 2, 1, 2}, 800, false},
    {MoveSet::Purposeful, {2, 0, 1, 6, 2, 2}, 1'200, false},
    {MoveSet::Purposeful, {3, 1, 1, 2, 1, 2}, 1'200, false},
    {MoveSet::Purposeful, {2, 0, 0, 4, 1, 2}, 3'500, false},
    {MoveSet::Purposeful, {2, 0, 0, 2, 1, 2}, 12'000, false},
    {MoveSet::Purposeful, {3, 0, 3, 6, 2, 2}, 600, false},
    {MoveSet::Purposeful, {1, 0, 1, 1, 1, 1}, 800, false},
    {MoveSet::Purposeful, {2, 0, 0, 3, 1, 2}, 800, false},
    {MoveSet::Purposeful, {4, 0, 1, 6, 3, 2}, 8'000, false},
    {MoveSet::Purposeful, {4, 0, 1, 2, 1, 3}, 25'000, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 5'000, false},
    {MoveSet::Purposeful, {2, 1, 1, 3, 1, 1}, 2'500, false},
    {MoveSet::Purposeful, {3, 0, 2, 5, 1, 1}, 3'500, false},
    {MoveSet::Purposeful, {1, 0, 0, 3, 1, 2}, 50'000, false},
    {MoveSet::Purposeful, {5, 0, 2, 3, 2, 3}, 35'000, false},
    {MoveSet::Purposeful, {3, 0, 0, 6, 2, 2}, 18'000, false},
    {MoveSet::Every, {1, 0, 1, 1, 1, 1}, 10'000, true},
    {MoveSet::Every, {2, 0, 0, 4, 1, 2}, 10'000, true},
    {MoveSet::Every, {2, 0, 1, 6, 2, 2}, 10'000, true},
    {MoveSet::Every, {5, 0, 2, 3, 2, 3}, 10'000, true},
    {MoveSet::Every, {1, 0, 1, 1, 1, 1}, 100'000, true},
    {MoveSet::Every, {2, 0, 1, 6, 2, 2}, 100'000, true},
    {MoveSet::Every, {3, 0, 0, 6, 2, 2}, 100'000, true},
    {MoveSet::Every, {2, 0, 1, 6, 2, 2}, 0, true},
});

} // namespace

Model::SolveResult FreecellSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                         const std::atomic<bool>* cancel) const
{
    return SolveInPhases<FreecellPosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
