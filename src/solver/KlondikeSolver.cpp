#include "solver/KlondikeSolver.h"

#include "solver/KlondikePosition.h"
#include "solver/PhasedSearch.h"

#include <array>

namespace Kerrowan::Controller
{

namespace
{

using MoveSet = KlondikePosition::MoveSet;

// Short searches, each weighing tables its own way (Weights: cards out, face down, in the row), most of them
// without the moves that only shuffle the table: the deals one of them finds hard are often easy for another.
// Searches over every move can prove there is no win; the last one has the rest of the budget. Order and shares
// come from how each search did on deals 1 to 1000, picking each time the one that solved most deals per table
// spent on the deals still open.
constexpr auto PHASES = std::to_array<KlondikePosition::Phase>({
    {MoveSet::Purposeful, {0, 1, 1}, 200, false},    {MoveSet::Purposeful, {1, 3, 0}, 200, false},
    {MoveSet::Every, {1, 1, 1}, 200, true},          {MoveSet::Purposeful, {2, 1, 2}, 200, false},
    {MoveSet::Purposeful, {0, 1, 0}, 200, false},    {MoveSet::Purposeful, {1, 0, 0}, 200, false},
    {MoveSet::Purposeful, {2, 1, 2}, 500, false},    {MoveSet::Every, {1, 1, 0}, 500, true},
    {MoveSet::Purposeful, {0, 1, 1}, 500, false},    {MoveSet::Purposeful, {1, 3, 0}, 2'000, false},
    {MoveSet::Purposeful, {0, 1, 1}, 2'000, false},  {MoveSet::Purposeful, {2, 1, 2}, 2'000, false},
    {MoveSet::Every, {1, 1, 1}, 500, true},          {MoveSet::Every, {0, 1, 1}, 1'000, true},
    {MoveSet::Purposeful, {1, 0, 0}, 5'000, false},  {MoveSet::Purposeful, {2, 1, 2}, 5'000, false},
    {MoveSet::Purposeful, {0, 1, 0}, 1'000, false},  {MoveSet::Purposeful, {0, 1, 1}, 20'000, false},
    {MoveSet::Purposeful, {2, 1, 2}, 20'000, false}, {MoveSet::Every, {2, 1, 2}, 2'000, true},
    {MoveSet::Purposeful, {1, 1, 1}, 10'000, false}, {MoveSet::Purposeful, {1, 0, 0}, 50'000, false},
    {MoveSet::Every, {1, 1, 0}, 20'000, true},       {MoveSet::Purposeful, {2, 1, 2}, 50'000, false},
    {MoveSet::Purposeful, {0, 1, 0}, 50'000, false}, {MoveSet::Every, {1, 2, 1}, 0, true},
});

} // namespace

Model::SolveResult KlondikeSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                         const std::atomic<bool>* cancel) const
{
    return SolveInPhases<KlondikePosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
