#pragma once

#include "solver/SolveBudget.h"
#include "solver/SolveResult.h"
#include "solver/SolverGame.h"
#include "solver/SolverTable.h"

#include <atomic>
#include <memory>

namespace Kerrowan::Controller
{

// One solver per game, over the game's own card numbers and rules. Solve keeps no state between calls and touches
// nothing shared, so one solver may run on a worker thread while the game plays on; a set `cancel` flag (looked
// at before every table the search enters) ends the search at once with the answer unknown.
class GameSolver
{
public:
    virtual ~GameSolver() = default;

    virtual Model::SolveResult Solve(const Model::SolverTable& table, const Model::SolveBudget& budget,
                                     const std::atomic<bool>* cancel = nullptr) const = 0;

    static std::unique_ptr<GameSolver> For(Model::Enum::SolverGame game);
};

} // namespace Kerrowan::Controller
