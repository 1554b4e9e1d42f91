/*
 * Solves TriPeaks by handing its position type and a single phase to the shared phased search.
 */
#include "solver/TripeaksSolver.h"

#include "solver/PhasedSearch.h"
#include "solver/TripeaksPosition.h"

#include <array>

namespace Kerrowan::Controller
{

namespace
{

// One phase with no share of its own, which proves because Moves leaves out no playable move.
constexpr std::array<TripeaksPosition::Phase, 1> PHASES = {{{0, true}}};

} // namespace

Model::SolveResult TripeaksSolver::Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                         const std::atomic<bool>* cancel) const
{
    return SolveInPhases<TripeaksPosition>(table, PHASES, budget, cancel);
}

} // namespace Kerrowan::Controller
