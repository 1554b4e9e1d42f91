/*
 * Gives a Klondike card its face from its number, and answers a tap by placing the card by hint.
 */
#include "variants/klondike/KlondikeCard.h"

namespace Kerrowan::Controller
{

void KlondikeCard::InitWithNumber(int cardNum)
{
    InitStandardCard(cardNum, 0);
}

void KlondikeCard::OnTapToPlace()
{
    PlaceByHint();
}

} // namespace Kerrowan::Controller
