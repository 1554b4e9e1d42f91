/*
 * Builds a snapshot of the table, one DeckRecord per pile in array order; null entries are skipped
 * and get no placeholder.
 */
#include "undo/UndoStates.h"

#include "table/Deck.h"

namespace Kerrowan::Controller
{

UndoStates::UndoStates(const std::vector<Deck*>& allDeckArray, bool isTemp) : IsTemp(isTemp)
{
    DecksRecord.reserve(allDeckArray.size());
    for (const Deck* deck : allDeckArray)
    {
        if (deck != nullptr)
        {
            DecksRecord.emplace_back(DeckRecord(deck->CardsArray, deck->DeckNum));
        }
    }
}

} // namespace Kerrowan::Controller
