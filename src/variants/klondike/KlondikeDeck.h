#pragma once

#include "table/Deck.h"

namespace Kerrowan::Controller
{

// A Klondike pile: columns build down in alternating colours from a king, foundations up by suit from an ace,
// the waste fans its top three cards.
class KlondikeDeck : public Deck
{
public:
    void UpdateCardsPosition(bool firstTime) override;
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    // Klondike never tints its cards.
    void UpdateBackgroundColor() override;
};

} // namespace Kerrowan::Controller
