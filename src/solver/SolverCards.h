#pragma once

#include "table/Public.h"

namespace Kerrowan::Controller
{

// The game's card-number encoding as the solvers read it.
class SolverCards
{
public:
    static constexpr int SUIT_CARDS = Model::Config::Public::CARD_NUMS_OF_SUIT;
    static constexpr int DECK = Model::Config::Public::FREECELL_CARD_NUMS;
    static constexpr int KING = SUIT_CARDS;

    static constexpr int Suit(int number) { return number / SUIT_CARDS; }
    static constexpr int Rank(int number) { return number % SUIT_CARDS + 1; } // 1 ace .. 13 king
    static constexpr bool IsRed(int suit) { return (suit & 1) != 0; }         // hearts and diamonds
    static constexpr int Number(int suit, int rank) { return suit * SUIT_CARDS + rank - 1; }
};

} // namespace Kerrowan::Controller
