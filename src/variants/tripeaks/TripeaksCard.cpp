#include "variants/tripeaks/TripeaksCard.h"

#include "hints/HintManager.h"
#include "table/CardLogic.h"
#include "table/Public.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

bool TripeaksCard::OverlapsById(int id) const
{
    return Info.OverlapsId && std::find(Info.OverlapsId->begin(), Info.OverlapsId->end(), id) != Info.OverlapsId->end();
}

void TripeaksCard::InitWithNumber(int cardNum)
{
    CardNumber = cardNum;
    CardType = cardNum / Public::CARD_NUMS_OF_SUIT;
    Number = cardNum % Public::CARD_NUMS_OF_SUIT + 1;
    CardColor = (CardType == 1 || CardType == 3) ? 1 : 0;
    CardStatus = 0;
    UpdateCardImg();
}

void TripeaksCard::OnTapToPlace()
{
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->HintManagerComponent)
    {
        logic->HintManagerComponent->HintAndSetByClick(this);
    }
}

} // namespace Kerrowan::Controller
