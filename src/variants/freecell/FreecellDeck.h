#pragma once

#include "table/Deck.h"

namespace Kerrowan::Controller
{

// A FreeCell pile, by its type: a column builds down in alternating colours and takes any card when empty, a
// foundation builds up by suit from an ace one card at a time, a free cell holds one card. Column cards are
// tinted by whether they head a movable run.
class FreecellDeck : public Deck
{
public:
    void UpdateCardsPosition(bool firstTime) override;
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override;
};

} // namespace Kerrowan::Controller
