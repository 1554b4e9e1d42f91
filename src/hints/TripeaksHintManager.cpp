/*
 * Lists the TriPeaks cards that a waste pile accepts and picks a tapped card's move through the
 * memory in _lastHintCard. GenerateHints walks the available cards itself instead of using
 * SearchMoves, adding its hints between BeginHintGeneration and EndHintGeneration, which run even
 * when there is no card logic.
 */
#include "hints/TripeaksHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

Platform::Routine TripeaksHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [this](const std::vector<HintElement>& list, const HintData& request)
                   { return _lastHintCard.Choose(list, request); });
}

void TripeaksHintManager::GenerateHints(bool /*isAutoComplete*/)
{
    BeginHintGeneration();
    if (CardLogic* logic = _cardLogicComponent.Get())
    {
        for (Card* card : IsAvailableForMoveCardArray)
        {
            const Deck* from = card->Deck();
            if (from == nullptr || from->Type == DeckType::DECK_TYPE_WASTE)
            {
                continue;
            }
            // Made anew for each card, so a pile noted for one card does not hold back the next
            // card's hint.
            EmptyPileKinds listedEmpty;
            for (Deck* destination : logic->AllDeckArray)
            {
                if (destination != nullptr && destination->Type == DeckType::DECK_TYPE_WASTE &&
                    !listedEmpty.Contains(*destination) && destination->AcceptCard(card))
                {
                    AddHint(card, destination, false);
                    listedEmpty.Note(*destination);
                }
            }
        }
    }
    EndHintGeneration();
}

} // namespace Kerrowan::Controller
