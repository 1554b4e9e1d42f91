#pragma once

#include "table/Card.h"

namespace Kerrowan::Controller
{

// A Spider card. Two decks share the 104 numbers; the suits in play (one, two or four) are read from the rules
// engine when the card is initialised, so a deal takes the suit count of its game. Face down at the start.
class SpiderCard : public Card
{
public:
    void InitWithNumber(int cardNum) override;

protected:
    void OnTapToPlace() override;
};

} // namespace Kerrowan::Controller
