/*
 * Lays out, accepts and marks the cards of one FreeCell pile, with Type choosing the behaviour in
 * each method. The draggable flags are the shared state: UpdateDraggableStatus sets them and then
 * calls UpdateBackgroundColor, which reads them for columns. A layout pass refreshes the flags for
 * columns alone, so foundations and free cells need their own call to UpdateDraggableStatus after
 * a change.
 */
#include "variants/freecell/FreecellDeck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/PileRules.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Enum::DeckType;

void FreecellDeck::UpdateCardsPosition(bool /*firstTime*/)
{
    const Platform::Vector3 origin = Transform().Position();
    const bool stacked =
        Type == DeckType::DECK_TYPE_FREECELL || Type == DeckType::DECK_TYPE_ACE || Type == DeckType::DECK_TYPE_PACK;
    for (Card* card : CardsArray)
    {
        // Going through the array in order leaves the last card as the last sibling, so it is
        // drawn over the cards beneath it.
        card->Owner()->SetAsLastSibling();
        if (stacked)
        {
            card->SetPosition(origin);
        }
        card->UpdateCardImg();
    }

    if (Type == DeckType::DECK_TYPE_BOTTOM && HasCards())
    {
        UpdateDraggableStatus();
        StackColumn();
    }
    UpdateCardsActiveStatus();
}

bool FreecellDeck::AcceptCard(Card* card)
{
    if (card == nullptr)
    {
        return false;
    }
    const Card* top = GetTopCard();
    switch (Type)
    {
    case DeckType::DECK_TYPE_BOTTOM:
        // The size of a run is the drop rules' business; an empty column takes whatever is offered.
        if (top == nullptr)
        {
            return true;
        }
        // A red 6 goes on a black 7, but not on a red 7 or a black 8.
        return IsOtherColour(*card, *top) && IsOneRankLower(*card, *top);
    case DeckType::DECK_TYPE_ACE:
        return FitsOnFoundation(*card, top);
    case DeckType::DECK_TYPE_FREECELL:
        return top == nullptr;
    default:
        return false;
    }
}

void FreecellDeck::UpdateDraggableStatus()
{
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
        for (Card* card : CardsArray)
        {
            card->IsDraggable = false;
        }
        UpdateBackgroundColor();
        break;
    case DeckType::DECK_TYPE_FREECELL:
        for (Card* card : CardsArray)
        {
            card->IsDraggable = true;
        }
        UpdateBackgroundColor();
        break;
    case DeckType::DECK_TYPE_BOTTOM:
    {
        if (!HasCards())
        {
            return;
        }
        // The colour test ends the run where two neighbours share a colour, even if their ranks
        // follow on.
        MarkDraggableRun(IsOtherColour);
        UpdateBackgroundColor();
        break;
    }
    default:
        break;
    }
}

void FreecellDeck::UpdateBackgroundColor()
{
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_FREECELL:
        TintCards();
        break;
    case DeckType::DECK_TYPE_BOTTOM:
        // Picks the cards outside the movable run, so the flags must be up to date before this
        // call.
        TintCards([](const Card& card) { return !card.IsDraggable; });
        break;
    default:
        break;
    }
}

} // namespace Kerrowan::Controller
