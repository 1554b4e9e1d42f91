#pragma once

#include "solver/GameSolver.h"

namespace Kerrowan::Controller
{

// Spider with one, two or four suits.
class SpiderSolver : public GameSolver
{
public:
    Model::SolveResult Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                             const std::atomic<bool>* cancel = nullptr) const override;
};

} // namespace Kerrowan::Controller
