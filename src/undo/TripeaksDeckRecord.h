#pragma once

#include "undo/DeckRecord.h"

namespace Kerrowan::Controller
{

// A TriPeaks pile; its CardsRecord holds TripeaksCardRecord objects.
class TripeaksDeckRecord : public DeckRecord
{
public:
    TripeaksDeckRecord() = default;
    // One TripeaksCardRecord per card, in pile order; a card without a slot records slot 0.
    TripeaksDeckRecord(const std::vector<Card*>& cards, int deckNum);

    bool operator==(const TripeaksDeckRecord&) const = default;
};

} // namespace Kerrowan::Controller
