/*
 * Looks up slot ids in a card's cover list, where an absent list matches nothing, and passes setup
 * and taps to shared card code.
 */
#include "variants/tripeaks/TripeaksCard.h"

#include <algorithm>

namespace Kerrowan::Controller
{

bool TripeaksCard::OverlapsById(int id) const
{
    return Info.OverlapsId && std::find(Info.OverlapsId->begin(), Info.OverlapsId->end(), id) != Info.OverlapsId->end();
}

void TripeaksCard::InitWithNumber(int cardNum)
{
    InitStandardCard(cardNum, 0);
}

void TripeaksCard::OnTapToPlace()
{
    PlaceByHint();
}

} // namespace Kerrowan::Controller
