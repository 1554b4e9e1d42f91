#include "undo/TripeaksUndoStates.h"

#include "table/Deck.h"
#include "undo/TripeaksDeckRecord.h"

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
            DecksRecord.push_back(std::make_unique<TripeaksDeckRecord>(deck->CardsArray, deck->DeckNum));
        }
    }
}

std::unique_ptr<UndoStates> TripeaksUndoStates::Clone() const
{
    return std::make_unique<TripeaksUndoStates>(*this);
}

} // namespace Kerrowan::Controller
