#pragma once

#include "table/CardPosition.h"

namespace Kerrowan::Controller
{

class Card;

// One card of a snapshot. A value: copies and comparisons are the members'.
class CardRecord
{
public:
    int CardType = 0;
    int CardNumber = 0;
    int Number = 0;
    int CardStatus = 0;
    int CardColor = 0;
    bool IsDraggable = false;
    int IndexZ = 0;
    int SiblingIndex = 0; // place in the drawing order
    int DeckNum = 0;
    Kerrowan::Model::CardPosition Pos; // relative to the card's parent

    CardRecord() = default;
    // From a card that lies in a pile.
    explicit CardRecord(const Card& card);

    bool operator==(const CardRecord&) const = default;
};

} // namespace Kerrowan::Controller
