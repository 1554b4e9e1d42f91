#pragma once

#include "undo/AnyRecord.h"
#include "undo/CardRecord.h"
#include "undo/TripeaksCardRecord.h"

#include <vector>

namespace Kerrowan::Controller
{

class Card;

// A card record of either class.
using AnyCardRecord = AnyRecord<CardRecord, CardRecord, TripeaksCardRecord>;

// One pile of a snapshot. A value: copies and comparisons are the members', the card records' classes included.
class DeckRecord
{
public:
    std::vector<AnyCardRecord> CardsRecord; // bottom to top
    int DeckNum = 0;

    DeckRecord() = default;
    DeckRecord(const std::vector<Card*>& cards, int deckNum);

    bool operator==(const DeckRecord&) const = default;
};

} // namespace Kerrowan::Controller
