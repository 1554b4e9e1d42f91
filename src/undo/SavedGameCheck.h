#pragma once

#include "undo/UndoData.h"

#include <optional>
#include <string>

namespace Kerrowan::Controller
{

// What the table of a variant holds, as a saved game must match it.
struct TableShape
{
    int Cards = 52;      // card numbers 0 .. Cards - 1, each once per snapshot
    int Piles = 0;       // pile numbers 0 .. Piles - 1
    int SuitsInPlay = 4; // a card of number n shows suit (n / 13) % SuitsInPlay and rank n % 13 + 1
};

// Whether a saved game that reads is a game this table can take: every snapshot holds exactly the table's cards,
// each once, with the suit, colour and rank its number gives, on piles the table has; the deal's numbers (when
// stored) are the same cards once each; and the counters are in range.
class SavedGameCheck
{
public:
    // Nothing when the game is whole; otherwise the first fault, one line ("snapshot 3 holds card 17 twice").
    static std::optional<std::string> Problem(const UndoData& data, const TableShape& shape);
};

} // namespace Kerrowan::Controller
