#include "undo/TripeaksDeckRecord.h"

#include "undo/TripeaksCardRecord.h"
#include "variants/tripeaks/TripeaksCard.h"

namespace Kerrowan::Controller
{

TripeaksDeckRecord::TripeaksDeckRecord(const std::vector<Card*>& cards, int deckNum)
{
    DeckNum = deckNum;
    CardsRecord.reserve(cards.size());
    for (const Card* card : cards)
    {
        if (card == nullptr)
        {
            continue;
        }
        const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card);
        CardsRecord.push_back(std::make_unique<TripeaksCardRecord>(
            *card, tripeaks != nullptr ? tripeaks->Info : Kerrowan::Model::TripeaksCardPositionInfo()));
    }
}

std::unique_ptr<DeckRecord> TripeaksDeckRecord::Clone() const
{
    return std::make_unique<TripeaksDeckRecord>(*this);
}

} // namespace Kerrowan::Controller
