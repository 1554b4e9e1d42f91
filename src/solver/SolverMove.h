#pragma once

namespace Kerrowan::Model
{

// One move as the player makes it in the game: a drop of a card (with the cards on it) or a tap on the stock.
struct SolverMove
{
    int From = -1;       // pile index in SolverTable::Piles
    int To = -1;         // pile index; a stock tap names the waste, or -1 where it deals to the columns (Spider)
    int Cards = 0;       // cards that move; 0 for a stock tap
    int CardNumber = -1; // the card picked up (the lowest of a run); -1 for a stock tap

    bool IsStockTap() const { return CardNumber < 0; }
    bool operator==(const SolverMove&) const = default;
};

} // namespace Kerrowan::Model
