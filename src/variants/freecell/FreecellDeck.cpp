#include "variants/freecell/FreecellDeck.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/DeckSpacesTypes.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr int ACE_NUMBER = 1;

} // namespace

void FreecellDeck::UpdateCardsPosition(bool /*firstTime*/)
{
    const Platform::Vector3 origin = Transform().Position();
    const bool stacked =
        Type == DeckType::DECK_TYPE_FREECELL || Type == DeckType::DECK_TYPE_ACE || Type == DeckType::DECK_TYPE_PACK;
    for (Card* card : CardsArray)
    {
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
        const CardLogic* logic = CardLogicComponent.Get();
        const float openedSpace =
            logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED) : 0.0f;
        const float closedSpace =
            logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED) : 0.0f;
        CardsArray.front()->SetPosition(origin);
        for (std::size_t i = 1; i < CardsArray.size(); ++i)
        {
            const Card* below = CardsArray[i - 1];
            Platform::Vector3 position = below->Transform().Position();
            position.y -= below->CardStatus == 1 ? openedSpace : closedSpace;
            CardsArray[i]->SetPosition(position);
        }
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
        return top->CardColor != card->CardColor && top->Number == card->Number + 1;
    case DeckType::DECK_TYPE_ACE:
    {
        const Deck* source = card->Deck();
        if (source == nullptr || source->GetTopCard() != card)
        {
            return false;
        }
        if (top == nullptr)
        {
            return card->Number == ACE_NUMBER;
        }
        return top->CardType == card->CardType && top->Number == card->Number - 1;
    }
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
        CardsArray.back()->IsDraggable = true;
        bool chainHolds = true;
        for (int i = CardsCount() - 2; i >= 0; --i)
        {
            Card* card = CardsArray[static_cast<std::size_t>(i)];
            const Card* above = CardsArray[static_cast<std::size_t>(i + 1)];
            chainHolds = chainHolds && card->CardStatus == 1 && card->Number == above->Number + 1 &&
                         card->CardColor != above->CardColor;
            card->IsDraggable = chainHolds;
        }
        UpdateBackgroundColor();
        break;
    }
    default:
        break;
    }
}

void FreecellDeck::UpdateBackgroundColor()
{
    const CardLogic* logic = CardLogicComponent.Get();
    if (!HasCards() || logic == nullptr)
    {
        return;
    }
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_FREECELL:
        for (Card* card : CardsArray)
        {
            card->SetBackgroundColor(logic->DraggableColor);
        }
        break;
    case DeckType::DECK_TYPE_BOTTOM:
        for (Card* card : CardsArray)
        {
            const bool dimmed = !card->IsDraggable && logic->HighlightDraggable();
            card->SetBackgroundColor(dimmed ? logic->NondraggableColor : logic->DraggableColor);
        }
        break;
    default:
        break;
    }
}

} // namespace Kerrowan::Controller
