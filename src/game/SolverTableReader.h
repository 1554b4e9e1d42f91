#pragma once

#include "solver/SolverGame.h"
#include "solver/SolverTable.h"

#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

class Card;
class CardLogic;
class Deck;

// A rules engine's table as a solver reads it: the piles of AllDeckArray in order, then the stock when the engine
// keeps it out of that list (FreeCell), each card with its number, its face and (TriPeaks) its slot, and the rules
// now current. A solver's moves name piles by their place here, so Piles(logic)[move.To] is the engine's own pile.
class SolverTableReader
{
public:
    // The game of the engine; none for an engine no solver knows.
    static std::optional<Model::Enum::SolverGame> GameOf(const CardLogic& logic);
    static std::vector<Deck*> Piles(const CardLogic& logic);
    static Model::SolverTable Read(const CardLogic& logic);
    // The table that dealing `cardNums` lays out under the rules now current (TriPeaks: on the layout now chosen),
    // without touching the engine's table.
    static Model::SolverTable DealTable(const CardLogic& logic, const std::vector<int>& cardNums);
    // The card object that carries `cardNumber` on the table, or null.
    static Card* CardOf(const CardLogic& logic, int cardNumber);
};

} // namespace Kerrowan::Controller
