#include "undo/DeckRecord.h"

#include "table/Card.h"
#include "undo/RecordLists.h"

#include <typeinfo>

namespace Kerrowan::Controller
{

DeckRecord::DeckRecord(const std::vector<Card*>& cards, int deckNum) : DeckNum(deckNum)
{
    CardsRecord.reserve(cards.size());
    for (const Card* card : cards)
    {
        if (card != nullptr)
        {
            CardsRecord.push_back(std::make_unique<CardRecord>(*card));
        }
    }
}

DeckRecord::DeckRecord(const DeckRecord& other) : CardsRecord(CloneRecords(other.CardsRecord)), DeckNum(other.DeckNum)
{
}

DeckRecord& DeckRecord::operator=(const DeckRecord& other)
{
    if (this != &other)
    {
        CardsRecord = CloneRecords(other.CardsRecord);
        DeckNum = other.DeckNum;
    }
    return *this;
}

std::unique_ptr<DeckRecord> DeckRecord::Clone() const
{
    return std::make_unique<DeckRecord>(*this);
}

bool DeckRecord::operator==(const DeckRecord& other) const
{
    return typeid(*this) == typeid(other) && SameContents(other);
}

bool DeckRecord::SameContents(const DeckRecord& other) const
{
    return DeckNum == other.DeckNum && SameRecords(CardsRecord, other.CardsRecord);
}

} // namespace Kerrowan::Controller
