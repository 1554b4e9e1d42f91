#pragma once

#include "solver/SolveBudget.h"
#include "solver/SolveResult.h"
#include "solver/VisitedSet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <vector>

namespace Kerrowan::Controller
{

// The search the solvers share: depth first over one table that is changed and changed back, never entering a
// table seen before. A table's moves are tried in the order of the game's estimate of the table each leads to,
// the most promising first. Exhausting every table reachable from the start proves that no winning line exists.
//
// TPosition is the game's searchable table:
//   using Move = ...;
//   void Moves(std::vector<Move>& out) const;          // appends the moves of this table
//   int Do(const Move& move);                          // plays it and what follows by itself; returns steps to undo
//   void Undo(int steps);
//   bool IsWon() const;
//   Model::StateKey Key() const;
//   int Estimate() const;                              // lower is closer to a win
//   std::vector<Model::SolverMove> Solution() const;   // the game moves played since the start
// and, where the game can rate a move without playing it (much cheaper when few of a table's moves are ever
// tried): void PrepareScores(); int Score(const Move&) const; // the estimate the move leads to
template <class TPosition> class DepthFirstSearch
{
public:
    // Lines deeper than this are not followed; a search that had to stop there cannot prove "impossible".
    static constexpr std::size_t MAX_DEPTH = 20000;

    DepthFirstSearch(TPosition& position, const Model::SolveBudget& budget, const std::atomic<bool>* cancel)
        : _position(position), _budget(budget), _cancel(cancel)
    {
    }

    // Starts from the position as it is; when solved the position holds the winning line, else it is back where
    // it started.
    Model::SolveResult Run()
    {
        Model::SolveResult result;
        _start = std::chrono::steady_clock::now();
        _visited.Insert(_position.Key());
        if (_position.IsWon() || Expand())
        {
            return Solved(result);
        }
        _frames.push_back({0, 0, 0});
        bool cutShort = false;
        while (!_frames.empty())
        {
            Frame& frame = _frames.back();
            if (frame.Next == _candidates.size())
            {
                _position.Undo(frame.Steps);
                _candidates.resize(frame.First);
                _frames.pop_back();
                continue;
            }
            const int steps = _position.Do(_candidates[frame.Next++].Play);
            if constexpr (SCORES_MOVES)
            {
                if (_position.IsWon())
                {
                    return Solved(result);
                }
                if (!_visited.Insert(_position.Key()))
                {
                    _position.Undo(steps);
                    continue;
                }
            }
            if (OutOfBudget())
            {
                _position.Undo(steps);
                Unwind();
                result.States = _visited.Size();
                return result;
            }
            if (_frames.size() >= MAX_DEPTH)
            {
                cutShort = true;
                _position.Undo(steps);
                continue;
            }
            const std::size_t first = _candidates.size();
            if (Expand())
            {
                return Solved(result);
            }
            _frames.push_back({first, first, steps});
        }
        result.States = _visited.Size();
        result.Outcome = cutShort ? Model::Enum::SolveOutcome::Unknown : Model::Enum::SolveOutcome::Impossible;
        return result;
    }

private:
    // A position that can rate a move without playing it is searched lazily: a move is played only when its turn
    // comes, and the table it leads to is looked up then.
    static constexpr bool SCORES_MOVES = requires(const TPosition& position, const typename TPosition::Move& move)
    {
        {
            position.Score(move)
            } -> std::convertible_to<int>;
    };

    struct Candidate
    {
        typename TPosition::Move Play;
        int Estimate;
    };

    struct Frame
    {
        std::size_t First; // this table's candidates run from here to the end of the list
        std::size_t Next;
        int Steps; // what undoes the move that led here
    };

    static constexpr std::size_t CLOCK_EVERY = 256; // tables entered between looks at the clock

    // Appends the current table's moves to new tables, the most promising first. True when one of them wins; it is
    // then played.
    bool Expand()
    {
        _moves.clear();
        _position.Moves(_moves);
        const std::size_t first = _candidates.size();
        if constexpr (SCORES_MOVES)
        {
            _position.PrepareScores();
            for (const typename TPosition::Move& move : _moves)
            {
                _candidates.push_back({move, _position.Score(move)});
            }
        }
        else
        {
            for (const typename TPosition::Move& move : _moves)
            {
                const int steps = _position.Do(move);
                if (_position.IsWon())
                {
                    return true;
                }
                if (_visited.Insert(_position.Key()))
                {
                    _candidates.push_back({move, _position.Estimate()});
                }
                _position.Undo(steps);
            }
        }
        // Few candidates: an insertion sort, stable, without the allocation std::stable_sort makes.
        for (std::size_t i = first + 1; i < _candidates.size(); ++i)
        {
            const Candidate candidate = _candidates[i];
            std::size_t j = i;
            while (j > first && _candidates[j - 1].Estimate > candidate.Estimate)
            {
                _candidates[j] = _candidates[j - 1];
                --j;
            }
            _candidates[j] = candidate;
        }
        return false;
    }

    void Unwind()
    {
        for (auto frame = _frames.rbegin(); frame != _frames.rend(); ++frame)
        {
            _position.Undo(frame->Steps);
        }
    }

    Model::SolveResult& Solved(Model::SolveResult& result)
    {
        result.Outcome = Model::Enum::SolveOutcome::Solved;
        result.Moves = _position.Solution();
        result.States = _visited.Size();
        return result;
    }

    bool OutOfBudget()
    {
        if (_budget.MaxStates != 0 && _visited.Size() >= _budget.MaxStates)
        {
            return true;
        }
        if (_cancel != nullptr && _cancel->load(std::memory_order_relaxed))
        {
            return true;
        }
        return ++_entered % CLOCK_EVERY == 0 && _budget.MaxTime.count() > 0 &&
               std::chrono::steady_clock::now() - _start >= _budget.MaxTime;
    }

    TPosition& _position;
    const Model::SolveBudget& _budget;
    const std::atomic<bool>* _cancel;
    VisitedSet _visited;
    std::vector<typename TPosition::Move> _moves;
    std::vector<Candidate> _candidates;
    std::vector<Frame> _frames;
    std::size_t _entered = 0;
    std::chrono::steady_clock::time_point _start;
};

} // namespace Kerrowan::Controller
