/*
 * Turns a pile's cards into records, keeping their order.
 */
#include "undo/DeckRecord.h"

#include "table/Card.h"

namespace Kerrowan::Controller
{

DeckRecord::DeckRecord(const std::vector<Card*>& cards, int deckNum) : DeckNum(deckNum)
{
    CardsRecord.reserve(cards.size());
    for (const Card* card : cards)
    {
        // Null entries leave no gap, so the record may be shorter.
        if (card != nullptr)
        {
            CardsRecord.emplace_back(CardRecord(*card));
        }
    }
}

} // namespace Kerrowan::Controller
