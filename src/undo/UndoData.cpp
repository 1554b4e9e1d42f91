/*
 * Makes the undo history behave as a value although its records can be of different classes. The
 * record lists are copied through CloneRecords and compared through SameRecords, and operator==
 * requires two objects of the same class before SameContents looks at the fields.
 */
#include "undo/UndoData.h"

#include "undo/RecordLists.h"

#include <typeinfo>

namespace Kerrowan::Controller
{

UndoData::UndoData(const UndoData& other)
    : IsCountable(other.IsCountable), AvailableUndoCounts(other.AvailableUndoCounts), Score(other.Score),
      Steps(other.Steps), Time(other.Time), States(CloneRecords(other.States)), CardsNums(other.CardsNums),
      AceDeckCompletedCards(CloneRecords(other.AceDeckCompletedCards))
{
}

UndoData& UndoData::operator=(const UndoData& other)
{
    // Self-assignment would otherwise clone both lists only to replace them with equal ones.
    if (this != &other)
    {
        IsCountable = other.IsCountable;
        AvailableUndoCounts = other.AvailableUndoCounts;
        Score = other.Score;
        Steps = other.Steps;
        Time = other.Time;
        States = CloneRecords(other.States);
        CardsNums = other.CardsNums;
        AceDeckCompletedCards = CloneRecords(other.AceDeckCompletedCards);
    }
    return *this;
}

std::unique_ptr<UndoData> UndoData::Clone() const
{
    // Creates a plain UndoData, so a derived class has to override this or a clone loses its own
    // fields.
    return std::make_unique<UndoData>(*this);
}

bool UndoData::operator==(const UndoData& other) const
{
    return typeid(*this) == typeid(other) && SameContents(other);
}

bool UndoData::SameContents(const UndoData& other) const
{
    return IsCountable == other.IsCountable && AvailableUndoCounts == other.AvailableUndoCounts &&
           Score == other.Score && Steps == other.Steps && Time == other.Time && CardsNums == other.CardsNums &&
           SameRecords(States, other.States) && SameRecords(AceDeckCompletedCards, other.AceDeckCompletedCards);
}

} // namespace Kerrowan::Controller
