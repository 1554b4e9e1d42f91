#pragma once

#include "undo/CardRecord.h"
#include "undo/UndoStates.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kerrowan::Controller
{

// The undo history of a game and, with the clock, moves and score, its saved game.
class UndoData
{
public:
    bool IsCountable = false;
    int AvailableUndoCounts = 0;
    int Score = 0;
    int Steps = 0;
    int Time = 0;                                                   // seconds
    std::vector<std::unique_ptr<UndoStates>> States;                // oldest first
    std::optional<std::vector<int>> CardsNums;                      // the deal's card numbers, for replay
    std::vector<std::unique_ptr<CardRecord>> AceDeckCompletedCards; // in order of first arrival on a foundation

    UndoData() = default;
    UndoData(const UndoData& other);
    UndoData& operator=(const UndoData& other);
    UndoData(UndoData&&) noexcept = default;
    UndoData& operator=(UndoData&&) noexcept = default;
    virtual ~UndoData() = default;

    virtual std::unique_ptr<UndoData> Clone() const;

    // Equal when of the same class with equal members, the records compared deeply.
    bool operator==(const UndoData& other) const;

protected:
    // Called only with an object of this object's own class.
    virtual bool SameContents(const UndoData& other) const;
};

} // namespace Kerrowan::Controller
