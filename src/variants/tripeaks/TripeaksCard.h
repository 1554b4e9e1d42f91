#pragma once

#include "table/Card.h"
#include "variants/tripeaks/TripeaksCardPositionInfo.h"

namespace Kerrowan::Controller
{

// A TriPeaks card: the standard suit encoding, plus the layout slot it was dealt into. The slot stays with the card
// when it goes to the waste, so an undo can put it back.
class TripeaksCard : public Card
{
public:
    Model::TripeaksCardPositionInfo Info; // Id 0 while the card lies in no slot

    bool InLayout() const { return Info.Id > 0; }
    // Some slot covers this one.
    bool OverlapsByAny() const { return Info.OverlapsId && !Info.OverlapsId->empty(); }
    bool OverlapsById(int id) const;

    void InitWithNumber(int cardNum) override;

protected:
    void OnTapToPlace() override;
};

} // namespace Kerrowan::Controller
