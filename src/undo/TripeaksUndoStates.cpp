/*
 * Builds a TriPeaks snapshot pile by pile, keeping array order and leaving out null piles, so that
 * each card's slot info is recorded with it.
 */
#include "undo/TripeaksUndoStates.h"

#include "table/Deck.h"

namespace Kerrowan::Controller
{

TripeaksUndoStates::TripeaksUndoStates(const std::vector<Deck*>& decksStates, bool isTemp)
{
    IsTemp = isTemp;
    DecksRecord.reserve(decksStates.size());
    for (const Deck* deck : decksStates)
    {
        if (deck != nullptr)
        {
            DecksRecord.emplace_back(TripeaksDeckRecord(deck->CardsArray, deck->DeckNum));
        }
    }
}

} // namespace Kerrowan::Controller
