/*
 * Checks a card's cover list against the slot ids already in the waste; an absent or empty list
 * passes, while covers 4 and 5 with only 4 gone fail.
 */
#include "variants/tripeaks/TripeaksCardExtensions.h"

#include "variants/tripeaks/TripeaksCard.h"

#include <algorithm>

namespace Kerrowan::Controller
{

bool TripeaksCardExtensions::OverlapsAlreadyInWaste(const TripeaksCard& card, const std::set<int>& idsInWaste)
{
    if (!card.Info.OverlapsId)
    {
        return true;
    }
    return std::all_of(card.Info.OverlapsId->begin(), card.Info.OverlapsId->end(),
                       [&idsInWaste](int id) { return idsInWaste.contains(id); });
}

} // namespace Kerrowan::Controller
