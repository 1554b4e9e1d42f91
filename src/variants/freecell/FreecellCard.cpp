/*
 * Sets up a FreeCell card by its number and answers taps through PlaceByHint.
 */
#include "variants/freecell/FreecellCard.h"

namespace Kerrowan::Controller
{

void FreecellCard::InitWithNumber(int cardNum)
{
    InitStandardCard(cardNum, 1);
}

void FreecellCard::OnTapToPlace()
{
    PlaceByHint();
}

} // namespace Kerrowan::Controller
