/*
 * Lays out the piles of a Spider table and decides which cards each pile shows, accepts and lets
 * go. UpdateCardsPosition is the hub: it sets positions and faces, for columns it then refreshes
 * the draggable flags and tint and stacks the cards, and last it switches card objects on or off.
 * CardsArray runs from bottom to top, so its back is the top card. GetCompletedDeck reads the
 * draggable flags, so they must be current before a finished run is looked for.
 */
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
        // Integer division gives each ten cards one spot: indexes 0 to 9 lie at the origin, 40 to
        // 49 four steps away.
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
        // Without firstTime only the top card's face is set: when the top three of eight cards
        // leave, index 4 turns up and the cards below keep their faces. With firstTime everything
        // under the top is turned down.
        if (isTop || firstTime)
        {
            card->CardStatus = isTop ? 1 : 0;
        }
        card->UpdateCardImg();
    }
    if (Type == DeckType::DECK_TYPE_BOTTOM)
    {
        // Has to follow the loop: the tint reads CardStatus, and a newly exposed top card has just
        // been turned up there.
        UpdateDraggableStatus();
        StackColumn();
    }
    UpdateCardsActiveStatus();
}

float SpiderDeck::BottomLimitY() const
{
    float limit = Deck::BottomLimitY();
    const CardLogic* logic = CardLogicComponent.Get();
    const Deck* pack = logic != nullptr ? logic->PackDeck.Get() : nullptr;
    if (pack == nullptr || pack == this)
    {
        return limit;
    }
    const auto own = Transform().GetWorldCorners();
    const auto stock = pack->Transform().GetWorldCorners();
    // Five deals have four gaps. The full fan counts even when fewer deals remain, so the limit
    // does not shift as the stock is used up.
    const float fan = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_PACK_HORIZONTAL) * (FULL_STOCK_DEALS - 1);
    const bool overlapsFan = own[0].x < stock[2].x && own[2].x > stock[0].x - fan;
    const bool stockBelow = stock[1].y < own[1].y;
    if (overlapsFan && stockBelow)
    {
        // Larger y is further up, so the larger value is the stricter limit: a table edge at -300
        // and a stock top at -260 give -248.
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
            // Index 0 passes with 0 >= 0 and raises shown to 1; indexes 1 to 8 fail with 0 >= 1;
            // index 9 passes with 1 >= 1, and so on at 19 and 29.
            const bool active = (i + 1) / CARDS_PER_DEAL >= shown;
            CardsArray[static_cast<std::size_t>(i)]->Owner()->SetActive(active);
            shown += active ? 1 : 0;
        }
        break;
    }
    default:
        // Cards may arrive here switched off by another pile, such as the stock, so they are
        // switched on again.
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
        // Suit is not compared here: the draggable flag stands in for it, so stale flags would
        // give a wrong run.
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
