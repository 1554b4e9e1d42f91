/*
 * Turns a card number into rank, suit and colour for the suit count in play, and places the card
 * by hint on a tap. The count is read at the moment of initialising, so it must be current before
 * InitWithNumber runs.
 */
#include "variants/spider/SpiderCard.h"

#include "table/Public.h"
#include "variants/spider/SpiderCardLogic.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::SpiderSuitsType;

void SpiderCard::InitWithNumber(int cardNum)
{
    CardNumber = cardNum;
    const int suitGroup = cardNum / Public::CARD_NUMS_OF_SUIT;
    // With 13 cards to a suit, card 30 falls in group 2 with rank 30 % 13 + 1 = 5.
    Number = cardNum % Public::CARD_NUMS_OF_SUIT + 1;

    // Without a Spider rules engine the card keeps the full four-suit encoding.
    const auto* logic = dynamic_cast<const SpiderCardLogic*>(CardLogicComponent.Get());
    const SpiderSuitsType suits = logic != nullptr ? logic->CurrentSpiderSuitsType : SpiderSuitsType::FourSuits;
    switch (suits)
    {
    case SpiderSuitsType::OneSuit:
        CardType = 0;
        CardColor = 0;
        break;
    case SpiderSuitsType::TwoSuits:
        // Folds the groups onto two suits: group 2 becomes suit 0 here, but stays suit 2 in a
        // four-suit game.
        CardType = suitGroup % 2;
        CardColor = ColourOfSuit(CardType);
        break;
    case SpiderSuitsType::FourSuits:
    default:
        CardType = suitGroup % 4;
        CardColor = ColourOfSuit(CardType);
        break;
    }
    CardStatus = 0;
    UpdateCardImg();
}

void SpiderCard::OnTapToPlace()
{
    PlaceByHint();
}

} // namespace Kerrowan::Controller
