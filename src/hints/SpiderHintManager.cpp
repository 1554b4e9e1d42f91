#include "hints/SpiderHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

Platform::Routine SpiderHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [this](const std::vector<HintElement>& list, const HintData& request)
                   { return _lastHintCard.Choose(list, request); });
}

void SpiderHintManager::GenerateHints(bool isAutoComplete)
{
    BeginHintGeneration();
    CardLogic* logic = _cardLogicComponent.Get();
    if (logic != nullptr)
    {
        for (Card* card : IsAvailableForMoveCardArray)
        {
            Deck* from = card->Deck();
            if (from == nullptr || from->Type == DeckType::DECK_TYPE_ACE)
            {
                continue;
            }
            const bool fromWaste = from->Type == DeckType::DECK_TYPE_WASTE;
            const Card* below = from->GetPreviousFromCard(card);
            for (Deck* destination : logic->AllDeckArray)
            {
                if (destination == nullptr ||
                    (destination->Type != DeckType::DECK_TYPE_BOTTOM && destination->Type != DeckType::DECK_TYPE_ACE))
                {
                    continue;
                }
                const Card* top = destination->GetTopCard();
                bool toAutoComplete = true;
                if (below == nullptr && top == nullptr && destination->Type != DeckType::DECK_TYPE_ACE && !fromWaste)
                {
                    if (isAutoComplete)
                    {
                        continue;
                    }
                    toAutoComplete = false;
                }
                // Suits are not compared: any run may go sideways onto an equal rank.
                const bool sideways = below != nullptr && top != nullptr && below->Number == top->Number &&
                                      below->CardStatus == 1 && !fromWaste;
                if (sideways || (destination->Type == DeckType::DECK_TYPE_BOTTOM && !destination->HasCards()))
                {
                    if (isAutoComplete)
                    {
                        continue;
                    }
                    toAutoComplete = false;
                }
                if (!destination->AcceptCard(card))
                {
                    continue;
                }
                AddHint(card, destination, toAutoComplete);
            }
        }
    }
    EndHintGeneration();
}

} // namespace Kerrowan::Controller
