#pragma once

#include <set>

namespace Kerrowan::Controller
{

class TripeaksCard;

// Cover tests shared by the TriPeaks pile and its rules engine.
class TripeaksCardExtensions
{
public:
    // Every slot that covers the card has sent its card to the waste. Meant for cards that have covering slots.
    static bool OverlapsAlreadyInWaste(const TripeaksCard& card, const std::set<int>& idsInWaste);
};

} // namespace Kerrowan::Controller
