/*
 * Places and turns the cards of the TriPeaks piles and decides what the waste accepts.
 * UpdateCardsPosition handles each pile by its Type, then calls UpdateDraggableStatus and
 * UpdateCardsActiveStatus, so one call refreshes a whole pile. In the layout, both the face and
 * the draggable flag come from the cover test, which joins a card's own cover list with the
 * IdsInWaste set held by the game logic. That set must therefore be current before the layout is
 * refreshed.
 */
#include "variants/tripeaks/TripeaksDeck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "table/CardLogic.h"
#include "table/DeckSpacesTypes.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardExtensions.h"
#include "variants/tripeaks/TripeaksCardLogic.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr int ACE_NUMBER = 1;
constexpr int QUEEN_NUMBER = 12;
constexpr int KING_NUMBER = 13;
constexpr int TWO_NUMBER = 2;
constexpr int VISIBLE_WASTE_DEPTH = 2;
constexpr int STOCK_CARDS_PER_STEP = 3;

} // namespace

bool TripeaksDeck::IsNeighbourRank(int top, int rank)
{
    // King and ace need their own cases because the ranks wrap: on 13 both 12 and 1 fit, while
    // plain arithmetic would ask for 14. A 7 takes 6 or 8.
    if (top == KING_NUMBER)
    {
        return rank == ACE_NUMBER || rank == QUEEN_NUMBER;
    }
    if (top == ACE_NUMBER)
    {
        return rank == TWO_NUMBER || rank == KING_NUMBER;
    }
    return rank == top + 1 || rank == top - 1;
}

void TripeaksDeck::UpdateCardsPosition(bool /*firstTime*/)
{
    if (!HasCards())
    {
        return;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    const float packStep = logic != nullptr ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_PACK_HORIZONTAL) : 0;
    const Platform::Vector3 origin = Transform().Position();
    const Platform::Rect area = Transform().LocalRect();
    // The rectangle is given by its corner, so half its size is added: x -200 with width 400 gives
    // centre 0. This keeps slots in place wherever the pivot lies.
    const Platform::Vector2 areaCentre{area.x + area.width / 2, area.y + area.height / 2};
    const int count = CardsCount();

    for (int k = 0; k < count; ++k)
    {
        Card* card = CardsArray[static_cast<std::size_t>(k)];
        // Moving each card to the end in turn draws higher indexes over lower ones.
        card->Owner()->SetAsLastSibling();
        switch (Type)
        {
        case DeckType::DECK_TYPE_TRIPEAKS:
            if (const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card))
            {
                // Slot positions are measured from the centre of the layout area.
                const Platform::Vector2 slot{tripeaks->Info.AnchoredPos.X, tripeaks->Info.AnchoredPos.Y};
                const Platform::Vector2 world = Transform().TransformPoint(areaCentre + slot);
                card->SetPosition({world.x, world.y, 0});
            }
            break;
        case DeckType::DECK_TYPE_WASTE:
            card->SetPosition(origin);
            card->CardStatus = 1;
            card->UpdateCardImg();
            break;
        case DeckType::DECK_TYPE_PACK:
        {
            // A few cards share each step, so each step shows a strip of the back: one card per small step would
            // show only the backs' white edges.
            const int step = (count - 1 - k) / STOCK_CARDS_PER_STEP * STOCK_CARDS_PER_STEP;
            // Counted from the top, so the top card stays at the origin as the stock shrinks. With
            // eight cards, indexes 5 to 7 get step 0, 2 to 4 get 3, and 0 and 1 get 6; packStep is
            // negative, so these lie further left.
            card->SetPosition({origin.x + packStep * static_cast<float>(step), origin.y, origin.z});
            card->RestoreBackView();
            break;
        }
        default:
            break;
        }
    }
    UpdateDraggableStatus();
    UpdateCardsActiveStatus();
}

void TripeaksDeck::UpdateCardsActiveStatus()
{
    // Five waste cards show indexes 3 and 4. A single card gives -1, so it is shown as well.
    const int firstVisible = Type == DeckType::DECK_TYPE_WASTE ? CardsCount() - VISIBLE_WASTE_DEPTH : 0;
    for (int i = 0; i < CardsCount(); ++i)
    {
        CardsArray[static_cast<std::size_t>(i)]->Owner()->SetActive(i >= firstVisible);
    }
}

void TripeaksDeck::SetPositionFromCard(Card* card, float x, float y)
{
    if (card != nullptr)
    {
        card->SetPosition({x, y, 0});
    }
}

void TripeaksDeck::SetCardsToTop(Card* card)
{
    if (card != nullptr)
    {
        card->Owner()->SetAsLastSibling();
    }
}

bool TripeaksDeck::AcceptCard(Card* card)
{
    if (card == nullptr || Type != DeckType::DECK_TYPE_WASTE)
    {
        return false;
    }
    const Card* top = GetTopCard();
    // An empty waste takes any card. Suit plays no part.
    return top == nullptr || IsNeighbourRank(top->Number, card->Number);
}

void TripeaksDeck::RestoreInitialState()
{
    for (Card* card : CardsArray)
    {
        if (auto* tripeaks = dynamic_cast<TripeaksCard*>(card))
        {
            // Without this a card would carry its old slot into the next deal and, once turned
            // from the stock, count as a layout card in the waste. The layout's own cover list is
            // untouched, as the card just drops its share of it.
            tripeaks->Info = Model::TripeaksCardPositionInfo();
        }
        card->RestoreBackView();
    }
    // Drops the pointers only; the cards themselves are not destroyed here.
    CardsArray.clear();
}

void TripeaksDeck::UpdateDraggableStatus()
{
    switch (Type)
    {
    case DeckType::DECK_TYPE_TRIPEAKS:
    {
        const auto* logic = dynamic_cast<const TripeaksCardLogic*>(CardLogicComponent.Get());
        static const std::set<int> NONE_IN_WASTE;
        // Bound by reference, so no set is copied. Without TriPeaks logic the empty set stands in,
        // and each card with covering slots stays covered.
        const std::set<int>& idsInWaste = logic != nullptr ? logic->IdsInWaste : NONE_IN_WASTE;
        for (Card* card : CardsArray)
        {
            const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card);
            // A slot with covers 4 and 5 stays covered until both ids are in the waste; a card of
            // another type counts as free.
            const bool covered = tripeaks != nullptr && tripeaks->OverlapsByAny() &&
                                 !TripeaksCardExtensions::OverlapsAlreadyInWaste(*tripeaks, idsInWaste);
            card->CardStatus = covered ? 0 : 1;
            card->IsDraggable = !covered;
            card->UpdateCardImg();
        }
        break;
    }
    case DeckType::DECK_TYPE_PACK:
    case DeckType::DECK_TYPE_WASTE:
        for (Card* card : CardsArray)
        {
            // Waste cards cannot be dragged back, and stock cards leave by a tap on the pile.
            card->IsDraggable = false;
        }
        break;
    default:
        break;
    }
}

void TripeaksDeck::UpdateBackgroundColor()
{
}

} // namespace Kerrowan::Controller
