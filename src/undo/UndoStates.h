#pragma once

#include "undo/DeckRecord.h"

#include <memory>
#include <vector>

namespace Kerrowan::Controller
{

class Deck;

// One snapshot: every pile of the table, in pile order.
class UndoStates
{
public:
    bool IsTemp = false; // written only for saving when the app is paused, not by a move
    std::vector<std::unique_ptr<DeckRecord>> DecksRecord;

    UndoStates() = default;
    // Records every pile of the array, in order.
    UndoStates(const std::vector<Deck*>& allDeckArray, bool isTemp);
    UndoStates(const UndoStates& other);
    UndoStates& operator=(const UndoStates& other);
    UndoStates(UndoStates&&) noexcept = default;
    UndoStates& operator=(UndoStates&&) noexcept = default;
    virtual ~UndoStates() = default;

    virtual std::unique_ptr<UndoStates> Clone() const;

    // Equal when of the same class with equal members, the pile records compared deeply.
    bool operator==(const UndoStates& other) const;

protected:
    // Called only with an object of this object's own class.
    virtual bool SameContents(const UndoStates& other) const;
};

} // namespace Kerrowan::Controller
