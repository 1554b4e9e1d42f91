#pragma once

#include "undo/AnyRecord.h"
#include "undo/DeckRecord.h"
#include "undo/TripeaksUndoStates.h"
#include "undo/UndoStates.h"

#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

// A snapshot of either class.
using AnyUndoStates = AnyRecord<UndoStates, UndoStates, TripeaksUndoStates>;

// The undo history of a game and, with the clock, moves and score, its saved game. A value: copies and comparisons
// are the members', every record's class included.
class UndoData
{
public:
    bool IsCountable = false;
    int AvailableUndoCounts = 0;
    int Score = 0;
    int Steps = 0;
    int Time = 0;                                     // seconds
    std::vector<AnyUndoStates> States;                // oldest first
    std::optional<std::vector<int>> CardsNums;        // the deal's card numbers, for replay
    std::vector<AnyCardRecord> AceDeckCompletedCards; // in order of first arrival on a foundation

    bool operator==(const UndoData&) const = default;
};

} // namespace Kerrowan::Controller
