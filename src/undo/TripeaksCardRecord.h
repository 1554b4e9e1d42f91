#pragma once

#include "undo/CardRecord.h"
#include "variants/tripeaks/TripeaksCardPositionInfo.h"

namespace Kerrowan::Controller
{

// A TriPeaks card also remembers the layout slot it lies in.
class TripeaksCardRecord : public CardRecord
{
public:
    int InfoId = 0; // the slot's Id; 0 for a card that never lay in the layout

    TripeaksCardRecord() = default;
    // From a card that lies in a pile, and the slot it occupies.
    TripeaksCardRecord(const Card& card, const Kerrowan::Model::TripeaksCardPositionInfo& info);

    bool operator==(const TripeaksCardRecord&) const = default;
};

} // namespace Kerrowan::Controller
