#pragma once

#include "solver/DepthFirstSearch.h"
#include "solver/SolveBudget.h"
#include "solver/SolveResult.h"
#include "solver/SolverTable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

namespace Kerrowan::Controller
{

// Solves a table by depth-first searches run one after another, each a phase of the position's own kind
// (TPosition::Phase: the moves and estimate to use, with `States`, its share of the budget, 0 for all that is
// left, and `Proves`, whether it tries every move the game allows). Quick phases find most wins soon; only a
// phase that tries every move can end the solve with "impossible"; once a quick phase has run dry the others,
// which search the same moves, are passed over. The budget covers all phases together.
//
// TPosition besides what DepthFirstSearch asks: explicit TPosition(const SolverTable&); const std::string&
// Problem() const (empty when the table was read); void Begin(); void Use(const Phase&).
template <class TPosition>
Model::SolveResult SolveInPhases(const Model::SolverTable& table, std::span<const typename TPosition::Phase> phases,
                                 const Model::SolveBudget& budget, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    Model::SolveResult result;
    // Positions are large: on the heap, so a worker thread's small stack is enough.
    const auto position = std::make_unique<TPosition>(table);
    if (!position->Problem().empty())
    {
        result.Problem = position->Problem();
        return result;
    }
    position->Begin();
    std::uint64_t searched = 0;
    bool quickRanDry = false;
    for (const typename TPosition::Phase& phase : phases)
    {
        if (quickRanDry && !phase.Proves)
        {
            continue;
        }
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
        {
            break;
        }
        Model::SolveBudget share = budget;
        if (budget.MaxStates != 0)
        {
            if (searched >= budget.MaxStates)
            {
                break;
            }
            share.MaxStates = budget.MaxStates - searched;
        }
        if (phase.States != 0)
        {
            share.MaxStates = share.MaxStates == 0 ? phase.States : std::min(share.MaxStates, phase.States);
        }
        if (budget.MaxTime.count() > 0)
        {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            if (spent >= budget.MaxTime)
            {
                break;
            }
            share.MaxTime = budget.MaxTime - spent;
        }
        position->Use(phase);
        result = DepthFirstSearch<TPosition>(*position, share, cancel).Run();
        searched += result.States;
        result.States = searched;
        if (result.Outcome == Model::Enum::SolveOutcome::Solved ||
            (phase.Proves && result.Outcome == Model::Enum::SolveOutcome::Impossible))
        {
            return result;
        }
        quickRanDry = quickRanDry || result.Outcome == Model::Enum::SolveOutcome::Impossible;
    }
    result.Outcome = Model::Enum::SolveOutcome::Unknown;
    return result;
}

} // namespace Kerrowan::Controller
