#include "hints/FreecellHintManager.h"

#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "variants/freecell/FreecellCardLogic.h"

namespace Kerrowan::Controller
{

using Model::Enum::DeckType;

FreecellCardLogic* FreecellHintManager::FreecellLogic() const
{
    return dynamic_cast<FreecellCardLogic*>(_cardLogicComponent.Get());
}

Platform::Routine FreecellHintManager::HintTranslate(HintData data)
{
    return FlyHint(data, [](const std::vector<HintElement>& list, const HintData& request)
                   { return FirstMatchIndex(list, request.Card); });
}

void FreecellHintManager::GenerateHints(bool isAutoComplete)
{
    BeginHintGeneration();
    CardLogic* logic = _cardLogicComponent.Get();
    if (logic != nullptr)
    {
        // Taken once: the limit belongs to the table as it is now, before any listed move.
        const FreecellCardLogic* freecell = FreecellLogic();
        const int limit = freecell != nullptr ? freecell->GetSuperMovesAmount() : 0;
        for (Card* card : IsAvailableForMoveCardArray)
        {
            Deck* from = card->Deck();
            if (from == nullptr || from->Type == DeckType::DECK_TYPE_ACE)
            {
                continue;
            }
            const Card* below = from->GetPreviousFromCard(card);
            const bool isTop = from->GetTopCard() == card;
            const int runLength = from->CardsAmountFromCard(card);
            for (Deck* destination : logic->AllDeckArray)
            {
                if (destination == nullptr || destination == from)
                {
                    continue;
                }
                const DeckType type = destination->Type;
                const bool considered = (type == DeckType::DECK_TYPE_BOTTOM && runLength <= limit) ||
                                        type == DeckType::DECK_TYPE_ACE ||
                                        (type == DeckType::DECK_TYPE_FREECELL && isTop);
                if (!considered)
                {
                    continue;
                }
                const Card* top = destination->GetTopCard();
                const bool fillsEmptyPlace = top == nullptr && type != DeckType::DECK_TYPE_ACE;
                const bool sideways = below != nullptr && top != nullptr && below->Number == top->Number &&
                                      below->CardStatus == 1 && below->CardColor == top->CardColor;
                bool toAutoComplete = true;
                if (fillsEmptyPlace || sideways)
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
