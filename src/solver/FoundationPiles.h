#pragma once

#include "solver/SolverTable.h"

#include <array>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// The foundation piles of a 52-card game and the suit each holds. Searches keep one foundation per suit; a
// solution names the game's own pile, and an ace takes the first pile no suit holds, as the game's hints do.
class FoundationPiles
{
public:
    FoundationPiles() { _suitPile.fill(-1); }

    // Reads the table's foundation pile number `pile`: one suit up from the ace; `suit` is its suit, -1 when it
    // is empty. What is wrong, or "".
    std::string Read(const Model::SolverPile& foundation, int pile, int& suit);
    std::size_t Count() const { return _piles.size(); }

    // The pile a card of `suit` goes to (an ace: the first free pile), for a solution read move by move.
    int PileFor(int suit);
    // The suit's pile is free again (its ace was taken back).
    void Free(int suit) { _suitPile[static_cast<std::size_t>(suit)] = -1; }

private:
    std::vector<int> _piles;
    std::array<int, 4> _suitPile{};
};

} // namespace Kerrowan::Controller
