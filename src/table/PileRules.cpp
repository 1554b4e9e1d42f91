/*
 * Small rank, suit and colour tests that piles combine into their own rules. They only read the
 * cards and change nothing. The two rank tests are strict differences of one with no wrap-around,
 * so a king and an ace are not neighbours.
 */
#include "table/PileRules.h"

#include "table/Card.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr int ACE_NUMBER = 1;
constexpr int LOW_RANK_LIMIT = 6; // rank index 0..5

} // namespace

bool IsOneRankLower(const Card& card, const Card& onto)
{
    return card.Number == onto.Number - 1;
}

bool IsOneRankHigher(const Card& card, const Card& onto)
{
    return card.Number == onto.Number + 1;
}

bool IsOtherColour(const Card& card, const Card& other)
{
    return card.CardColor != other.CardColor;
}

bool IsSameSuit(const Card& card, const Card& other)
{
    return card.CardType == other.CardType;
}

bool FitsOnFoundation(const Card& card, const Card* top)
{
    const Deck* source = card.Deck();
    // Only the top card of its own pile may go up, so a run is refused, and so is a card that is
    // in no pile.
    if (source == nullptr || source->GetTopCard() != &card)
    {
        return false;
    }
    if (top == nullptr)
    {
        return card.Number == ACE_NUMBER;
    }
    return IsSameSuit(card, *top) && IsOneRankHigher(card, *top);
}

bool IsColumnOrFoundation(const Deck& deck)
{
    return deck.Type == DeckType::DECK_TYPE_BOTTOM || deck.Type == DeckType::DECK_TYPE_ACE;
}

bool IsLowCardNumber(int cardNumber)
{
    // The remainder drops the suit and leaves the rank index, so ace to six count as low in every
    // suit.
    return cardNumber % Public::CARD_NUMS_OF_SUIT < LOW_RANK_LIMIT;
}

} // namespace Kerrowan::Controller
