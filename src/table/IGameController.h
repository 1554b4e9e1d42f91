#pragma once

#include <cstdint>

namespace Kerrowan::Controller
{

// The game controller as the rules engine sees it: the steps after a move, the win, a fresh deal, and the counters a
// saved game keeps.
class IGameController
{
public:
    virtual ~IGameController() = default;

    virtual void CardMove() = 0;               // one move made: the counter, the statistics, the clock
    virtual void AddScoreValue(int value) = 0; // the score never goes below zero
    virtual void HasWinGame() = 0;             // the table is won
    virtual void RestoreInitialState() = 0;    // a new deal: clock, moves and score back to zero
    virtual int32_t TimeCount() const = 0;
    virtual int32_t StepCount() const = 0;
    virtual int32_t ScoreCount() const = 0;
};

} // namespace Kerrowan::Controller
