#pragma once

#include "undo/AnyRecord.h"
#include "undo/DeckRecord.h"
#include "undo/TripeaksDeckRecord.h"

#include <vector>

namespace Kerrowan::Controller
{

class Deck;

// A pile record of either class.
using AnyDeckRecord = AnyRecord<DeckRecord, DeckRecord, TripeaksDeckRecord>;

// One snapshot: every pile of the table, in pile order. A value, compared with the pile records' classes.
class UndoStates
{
public:
    bool IsTemp = false; // written only for saving when the app is paused, not by a move
    std::vector<AnyDeckRecord> DecksRecord;

    UndoStates() = default;
    // Records every pile of the array, in order.
    UndoStates(const std::vector<Deck*>& allDeckArray, bool isTemp);

    bool operator==(const UndoStates&) const = default;
};

} // namespace Kerrowan::Controller
