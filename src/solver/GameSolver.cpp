/*
 * Chooses the solver for a game: each SolverGame case builds a fresh solver and hands its
 * ownership to the caller as a GameSolver pointer.
 */
#include "solver/GameSolver.h"

#include "solver/FreecellSolver.h"
#include "solver/KlondikeSolver.h"
#include "solver/SpiderSolver.h"
#include "solver/TripeaksSolver.h"

namespace Kerrowan::Controller
{

std::unique_ptr<GameSolver> GameSolver::For(Model::Enum::SolverGame game)
{
    switch (game)
    {
    case Model::Enum::SolverGame::Freecell:
        return std::make_unique<FreecellSolver>();
    case Model::Enum::SolverGame::Klondike:
        return std::make_unique<KlondikeSolver>();
    case Model::Enum::SolverGame::Spider:
        return std::make_unique<SpiderSolver>();
    case Model::Enum::SolverGame::Tripeaks:
        return std::make_unique<TripeaksSolver>();
    }
    // A value outside the cases above ends here as a null pointer.
    return nullptr;
}

} // namespace Kerrowan::Controller
