#pragma once

#include "solver/GameSolver.h"

namespace Kerrowan::Controller
{

// Klondike turning one or three cards, with the waste turned over as often as the game allows (always), every
// card known ("thoughtful" Klondike).
class KlondikeSolver : public GameSolver
{
public:
    Model::SolveResult Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                             const std::atomic<bool>* cancel = nullptr) const override;
};

} // namespace Kerrowan::Controller
