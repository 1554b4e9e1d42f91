#pragma once

#include "solver/SolverGame.h"
#include "solver/SolverPileType.h"

#include <vector>

namespace Kerrowan::Model
{

// One card as the game numbers it: suit = number div 13 (spades, hearts, clubs, diamonds), rank = number mod 13 + 1.
// Spider's 104 numbers take their suit from the game's suit count (see SolverTable::SpiderSuits).
struct SolverCard
{
    int Number = 0;
    bool FaceUp = true;
    int Slot = 0; // TriPeaks: the layout slot id the card lies in, 0 for none

    bool operator==(const SolverCard&) const = default;
};

struct SolverPile
{
    Enum::SolverPileType Type = Enum::SolverPileType::Column;
    std::vector<SolverCard> Cards; // bottom to top

    bool operator==(const SolverPile&) const = default;
};

// A TriPeaks slot and the slots whose cards lie on it (its cover list).
struct SolverSlot
{
    int Id = 0;
    std::vector<int> CoveredBy;

    bool operator==(const SolverSlot&) const = default;
};

// A table as the game holds it, for a solver: the piles in the game's pile order (AllDeckArray; the stock last when
// the game keeps it out of that list), and the rules that are not in the piles. A move names piles by their index
// here, so it maps straight onto the game's own piles.
struct SolverTable
{
    Enum::SolverGame Game = Enum::SolverGame::Freecell;
    std::vector<SolverPile> Piles;
    int DrawCount = 1;             // Klondike: cards turned per stock tap (1 or 3)
    int SpiderSuits = 4;           // Spider: 1, 2 or 4
    std::vector<SolverSlot> Slots; // TriPeaks: the layout's slots

    bool operator==(const SolverTable&) const = default;
};

} // namespace Kerrowan::Model
