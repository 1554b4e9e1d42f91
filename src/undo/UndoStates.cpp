#include "undo/UndoStates.h"

#include "table/Deck.h"
#include "undo/RecordLists.h"

#include <typeinfo>

namespace Kerrowan::Controller
{

UndoStates::UndoStates(const std::vector<Deck*>& allDeckArray, bool isTemp) : IsTemp(isTemp)
{
    DecksRecord.reserve(allDeckArray.size());
    for (const Deck* deck : allDeckArray)
    {
        if (deck != nullptr)
        {
            DecksRecord.push_back(std::make_unique<DeckRecord>(deck->CardsArray, deck->DeckNum));
        }
    }
}

UndoStates::UndoStates(const UndoStates& other) : IsTemp(other.IsTemp), DecksRecord(CloneRecords(other.DecksRecord))
{
}

UndoStates& UndoStates::operator=(const UndoStates& other)
{
    if (this != &other)
    {
        IsTemp = other.IsTemp;
        DecksRecord = CloneRecords(other.DecksRecord);
    }
    return *this;
}

std::unique_ptr<UndoStates> UndoStates::Clone() const
{
    return std::make_unique<UndoStates>(*this);
}

bool UndoStates::operator==(const UndoStates& other) const
{
    return typeid(*this) == typeid(other) && SameContents(other);
}

bool UndoStates::SameContents(const UndoStates& other) const
{
    return IsTemp == other.IsTemp && SameRecords(DecksRecord, other.DecksRecord);
}

} // namespace Kerrowan::Controller
