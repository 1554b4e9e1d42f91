#include "variants/spider/SpiderDeck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/DeckSpacesTypes.h"
#include "table/PileRules.h"
#include "table/Public.h"

#include <algorithm>
#include <limits>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr int CARDS_PER_DEAL = 10;
constexpr int FULL_STOCK_DEALS = 5;
constexpr int VISIBLE_DEPTH_ACE_AND_WASTE = 4;
// Floors of a squeezed column as fractions of the card height: an open step still shows the rank and suit in
// the card's corner; closed steps keep the backs countable.
constexpr float OPENED_FLOOR_FRACTION = 0.22f;
constexpr float CLOSED_FLOOR_FRACTION = 0.05f;
constexpr float STOCK_CLEARANCE = 12;

} // namespace

void SpiderDeck::UpdateCardsPosition(bool firstTime)
{
    if (!HasCards())
    {
        return;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    const Platform::Vector3 origin = Transform().Position();
    const float packSpace = logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_PACK_HORIZONTAL) : 0;
    const int count = CardsCount();
    for (int i = 0; i < count; ++i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->Owner()->SetAsLastSibling();
        if (Type == DeckType::DECK_TYPE_PACK)
        {
            // One deal of ten per step, the next deal leftmost.
            card->SetPosition({origin.x - packSpace * static_cast<float>(i / CARDS_PER_DEAL), origin.y, origin.z});
            card->CardStatus = 0;
            card->UpdateCardImg();
            continue;
        }
        if (Type == DeckType::DECK_TYPE_ACE)
        {
            card->SetPosition(origin);
        }
        const bool isTop = i == count - 1;
        if (isTop || firstTime)
        {
            card->CardStatus = isTop ? 1 : 0;
        }
        card->UpdateCardImg();
    }
    if (Type == DeckType::DECK_TYPE_BOTTOM)
    {
        UpdateDraggableStatus();
        LayOutColumn();
    }
    UpdateCardsActiveStatus();
}

void SpiderDeck::LayOutColumn()
{
    const CardLogic* logic = CardLogicComponent.Get();
    Spacing natural;
    float height = 0;
    if (logic != nullptr)
    {
        natural.Opened = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
        natural.Closed = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED);
        height = logic->DeckHeight();
    }
    int openedSteps = 0;
    int closedSteps = 0;
    for (std::size_t i = 0; i + 1 < CardsArray.size(); ++i)
    {
        ++(CardsArray[i]->CardStatus == 1 ? openedSteps : closedSteps);
    }
    const Platform::Vector3 origin = Transform().Position();
    Card* top = CardsArray.back();
    const float topCardFloor = BottomLimitY() + height * top->Transform().Pivot().y;
    const Spacing spacing = FitSpacing(natural, openedSteps, closedSteps, origin.y - topCardFloor,
                                       {std::min(natural.Opened, height * OPENED_FLOOR_FRACTION),
                                        std::min(natural.Closed, height * CLOSED_FLOOR_FRACTION)});

    Platform::Vector3 position = origin;
    CardsArray.front()->SetPosition(position);
    for (std::size_t i = 1; i < CardsArray.size(); ++i)
    {
        position.y -= CardsArray[i - 1]->CardStatus == 1 ? spacing.Opened : spacing.Closed;
        CardsArray[i]->SetPosition(position);
    }
}

SpiderDeck::Spacing SpiderDeck::FitSpacing(Spacing natural, int openedSteps, int closedSteps, float available,
                                           Spacing floor)
{
    const float opened = static_cast<float>(openedSteps);
    const float closed = static_cast<float>(closedSteps);
    if (natural.Opened * opened + natural.Closed * closed <= available)
    {
        return natural;
    }
    available = std::max(available, 0.0f);
    if (closedSteps > 0)
    {
        const float squeezedClosed = (available - natural.Opened * opened) / closed;
        if (squeezedClosed >= floor.Closed)
        {
            return {natural.Opened, squeezedClosed};
        }
    }
    if (openedSteps > 0)
    {
        const float squeezedOpened = (available - floor.Closed * closed) / opened;
        if (squeezedOpened >= floor.Opened)
        {
            return {squeezedOpened, floor.Closed};
        }
    }
    const float atFloors = floor.Opened * opened + floor.Closed * closed;
    const float scale = atFloors > 0 ? available / atFloors : 0.0f;
    return {floor.Opened * scale, floor.Closed * scale};
}

float SpiderDeck::BottomLimitY() const
{
    float limit = TableArea != nullptr ? TableArea->GetWorldCorners()[0].y : std::numeric_limits<float>::lowest();
    const CardLogic* logic = CardLogicComponent.Get();
    const Deck* pack = logic != nullptr ? logic->PackDeck.Get() : nullptr;
    if (pack == nullptr || pack == this)
    {
        return limit;
    }
    const auto own = Transform().GetWorldCorners();
    const auto stock = pack->Transform().GetWorldCorners();
    const float fan = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_PACK_HORIZONTAL) * (FULL_STOCK_DEALS - 1);
    const bool overlapsFan = own[0].x < stock[2].x && own[2].x > stock[0].x - fan;
    const bool stockBelow = stock[1].y < own[1].y;
    if (overlapsFan && stockBelow)
    {
        limit = std::max(limit, stock[1].y + STOCK_CLEARANCE);
    }
    return limit;
}

void SpiderDeck::UpdateCardsActiveStatus()
{
    if (!HasCards())
    {
        return;
    }
    const int count = CardsCount();
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_WASTE:
        for (int i = 0; i < count; ++i)
        {
            CardsArray[static_cast<std::size_t>(i)]->Owner()->SetActive(i >= count - VISIBLE_DEPTH_ACE_AND_WASTE);
        }
        break;
    case DeckType::DECK_TYPE_PACK:
    {
        // One back per deal: the bottom card and the top card of every group of ten.
        int shown = 0;
        for (int i = 0; i < count; ++i)
        {
            const bool active = (i + 1) / CARDS_PER_DEAL >= shown;
            CardsArray[static_cast<std::size_t>(i)]->Owner()->SetActive(active);
            shown += active ? 1 : 0;
        }
        break;
    }
    default:
        for (Card* card : CardsArray)
        {
            card->Owner()->SetActive(true);
        }
        break;
    }
}

bool SpiderDeck::AcceptCard(Card* card)
{
    if (card == nullptr || Type != DeckType::DECK_TYPE_BOTTOM)
    {
        return false;
    }
    const Card* top = GetTopCard();
    return top == nullptr || IsOneRankLower(*card, *top);
}

void SpiderDeck::UpdateDraggableStatus()
{
    if (Type == DeckType::DECK_TYPE_PACK)
    {
        for (Card* card : CardsArray)
        {
            card->IsDraggable = false;
        }
        UpdateBackgroundColor();
        return;
    }
    if (Type != DeckType::DECK_TYPE_BOTTOM || !HasCards())
    {
        return;
    }
    const Card* top = CardsArray.back();
    MarkDraggableRun([top](const Card& card, const Card&) { return IsSameSuit(card, *top); });
    UpdateBackgroundColor();
}

void SpiderDeck::UpdateBackgroundColor()
{
    switch (Type)
    {
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_PACK:
        TintCards();
        break;
    case DeckType::DECK_TYPE_BOTTOM:
        TintCards([](const Card& card) { return !card.IsDraggable && card.CardStatus == 1; });
        break;
    default:
        break;
    }
}

std::vector<Card*> SpiderDeck::GetCompletedDeck() const
{
    if (Type != DeckType::DECK_TYPE_BOTTOM || !HasCards())
    {
        return {};
    }
    std::vector<Card*> run{CardsArray.back()};
    for (int i = CardsCount() - 2; i >= 0; --i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        if (!card->IsDraggable || card->Number != run.back()->Number + 1)
        {
            break;
        }
        run.push_back(card);
    }
    if (static_cast<int>(run.size()) != Public::CARD_NUMS_OF_SUIT)
    {
        return {};
    }
    return run;
}

} // namespace Kerrowan::Controller
