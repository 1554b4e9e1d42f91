/*
 * Lays out a Klondike pile and decides which cards it accepts, by the pile's Type.
 * UpdateCardsPosition does more than place cards: it also sets faces and draggable flags, which is
 * how a covered column card turns up once the cards above it have left. UpdateDraggableStatus then
 * extends the movable part of a column beyond its top card, so it belongs after the layout pass.
 */
#include "variants/klondike/KlondikeDeck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/DeckSpacesTypes.h"
#include "table/PileRules.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr int KING_NUMBER = 13;

} // namespace

void KlondikeDeck::UpdateCardsPosition(bool firstTime)
{
    const CardLogic* logic = CardLogicComponent.Get();
    const Platform::Vector3 origin = Transform().Position();
    const int count = CardsCount();
    // Without a rules engine the step is zero and the waste cards lie on one spot.
    const float wasteSpace =
        logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE) : 0.0f;

    for (int i = 0; i < count; ++i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->Owner()->SetAsLastSibling();
        switch (Type)
        {
        case DeckType::DECK_TYPE_ACE:
            card->SetPosition(origin);
            break;
        case DeckType::DECK_TYPE_WASTE:
            // Cleared first, then given back to the top card alone. With five cards, indexes 0 to
            // 2 stay at the origin, 3 moves one step and 4 moves two. A single card stays at the
            // origin and gets its flag from the top-card step after the switch.
            card->IsDraggable = false;
            card->SetPosition(origin);
            if (count == 2 && i == 1)
            {
                card->SetPosition({origin.x + wasteSpace, origin.y, origin.z});
                card->IsDraggable = true;
            }
            else if (count >= 3 && i == count - 1)
            {
                card->SetPosition({origin.x + 2 * wasteSpace, origin.y, origin.z});
                card->IsDraggable = true;
            }
            else if (count >= 3 && i == count - 2)
            {
                card->SetPosition({origin.x + wasteSpace, origin.y, origin.z});
            }
            break;
        case DeckType::DECK_TYPE_PACK:
            card->IsDraggable = false;
            card->SetPosition(origin);
            card->CardStatus = 0;
            card->UpdateCardImg();
            // Skips the top-card step below, which would otherwise turn the stock's last card face
            // up and make it draggable.
            continue;
        default:
            break;
        }

        // Turns up a column's new top card after a move.
        if (i == count - 1)
        {
            card->CardStatus = 1;
            card->IsDraggable = true;
        }
        else if (firstTime)
        {
            // Later passes leave the lower cards alone, so a run that is already face up stays
            // that way.
            card->CardStatus = 0;
            card->IsDraggable = false;
        }
        card->UpdateCardImg();
    }

    if (Type == DeckType::DECK_TYPE_BOTTOM)
    {
        StackColumn();
    }
    UpdateCardsActiveStatus();
}

bool KlondikeDeck::AcceptCard(Card* card)
{
    if (card == nullptr)
    {
        return false;
    }
    const Card* top = GetTopCard();
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
        return FitsOnFoundation(*card, top);
    case DeckType::DECK_TYPE_BOTTOM:
        if (top == nullptr)
        {
            // A queen, number 12, is refused even when the column is empty.
            return card->Number == KING_NUMBER;
        }
        return IsOtherColour(*card, *top) && IsOneRankLower(*card, *top);
    default:
        return false;
    }
}

void KlondikeDeck::UpdateDraggableStatus()
{
    // Colours are not compared: only legal moves build face-up runs, so they alternate anyway.
    if (Type == DeckType::DECK_TYPE_BOTTOM)
    {
        // Other pile types keep the flags that UpdateCardsPosition gave them.
        MarkDraggableRun();
    }
}

void KlondikeDeck::UpdateBackgroundColor()
{
}

} // namespace Kerrowan::Controller
