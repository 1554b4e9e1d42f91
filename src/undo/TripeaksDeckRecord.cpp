/*
 * Turns a TriPeaks pile into undo records, copying the slot info of each card that is a
 * TripeaksCard.
 */
#include "undo/TripeaksDeckRecord.h"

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
            // Null entries leave no gap, so record indexes can fall below pile indexes.
            continue;
        }
        const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card);
        CardsRecord.emplace_back(TripeaksCardRecord(
            *card, tripeaks != nullptr ? tripeaks->Info : Kerrowan::Model::TripeaksCardPositionInfo()));
    }
}

} // namespace Kerrowan::Controller
