#include "variants/klondike/KlondikeDeck.h"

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
constexpr int KING_NUMBER = 13;

} // namespace

void KlondikeDeck::UpdateCardsPosition(bool firstTime)
{
    const CardLogic* logic = CardLogicComponent.Get();
    const Platform::Vector3 origin = Transform().Position();
    const int count = CardsCount();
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
            card->CardStatus = 0;
            card->IsDraggable = false;
        }
        card->UpdateCardImg();
    }

    if (Type == DeckType::DECK_TYPE_BOTTOM && count > 0)
    {
        const float openedSpace =
            logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED) : 0.0f;
        const float closedSpace =
            logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED) : 0.0f;
        CardsArray.front()->SetPosition(origin);
        for (int i = 1; i < count; ++i)
        {
            const Card* below = CardsArray[static_cast<std::size_t>(i - 1)];
            Platform::Vector3 position = below->Transform().Position();
            position.y -= below->CardStatus == 1 ? openedSpace : closedSpace;
            CardsArray[static_cast<std::size_t>(i)]->SetPosition(position);
        }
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
    {
        // Foundations take single cards only.
        const Deck* source = card->Deck();
        if (source == nullptr || source->GetTopCard() != card)
        {
            return false;
        }
        if (top == nullptr)
        {
            return card->Number == ACE_NUMBER;
        }
        return card->CardType == top->CardType && card->Number == top->Number + 1;
    }
    case DeckType::DECK_TYPE_BOTTOM:
        if (top == nullptr)
        {
            return card->Number == KING_NUMBER;
        }
        return card->CardColor != top->CardColor && card->Number == top->Number - 1;
    default:
        return false;
    }
}

void KlondikeDeck::UpdateDraggableStatus()
{
    if (Type != DeckType::DECK_TYPE_BOTTOM || !HasCards())
    {
        return;
    }
    CardsArray.back()->IsDraggable = true;
    bool runContinues = true;
    for (int i = CardsCount() - 2; i >= 0; --i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        const Card* above = CardsArray[static_cast<std::size_t>(i + 1)];
        runContinues = runContinues && card->CardStatus == 1 && card->Number == above->Number + 1;
        card->IsDraggable = runContinues;
    }
}

void KlondikeDeck::UpdateBackgroundColor()
{
}

} // namespace Kerrowan::Controller
