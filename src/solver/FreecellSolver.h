#pragma once

#include "solver/GameSolver.h"

namespace Kerrowan::Controller
{

// FreeCell with any number of free cells (the game offers 1, 2 or 4).
class FreecellSolver : public GameSolver
{
public:
    Model::SolveResult Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                             const std::atomic<bool>* cancel = nullptr) const override;
};

} // namespace Kerrowan::Controller
