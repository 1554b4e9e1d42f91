#pragma once

#include "solver/GameSolver.h"

namespace Kerrowan::Controller
{

// TriPeaks on any layout, with the king–ace wrap.
class TripeaksSolver : public GameSolver
{
public:
    Model::SolveResult Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                             const std::atomic<bool>* cancel = nullptr) const override;
};

} // namespace Kerrowan::Controller
