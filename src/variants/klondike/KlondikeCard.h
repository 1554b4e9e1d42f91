#pragma once

#include "table/Card.h"

namespace Kerrowan::Controller
{

// A Klondike card: the standard suit encoding, face down at the start.
class KlondikeCard : public Card
{
public:
    void InitWithNumber(int cardNum) override;

protected:
    void OnTapToPlace() override;
};

} // namespace Kerrowan::Controller
