#include "variants/freecell/FreecellCard.h"

#include "hints/HintManager.h"
#include "table/CardLogic.h"
#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

namespace
{

constexpr int HEARTS = 1;
constexpr int DIAMONDS = 3;

} // namespace

void FreecellCard::InitWithNumber(int cardNum)
{
    CardNumber = cardNum;
    CardType = cardNum / Public::CARD_NUMS_OF_SUIT;
    Number = cardNum % Public::CARD_NUMS_OF_SUIT + 1;
    CardColor = (CardType == HEARTS || CardType == DIAMONDS) ? 1 : 0;
    CardStatus = 1;
    UpdateCardImg();
}

void FreecellCard::OnTapToPlace()
{
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->HintManagerComponent)
    {
        logic->HintManagerComponent->HintAndSetByClick(this);
    }
}

} // namespace Kerrowan::Controller
