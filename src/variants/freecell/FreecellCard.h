#pragma once

#include "table/Card.h"

namespace Kerrowan::Controller
{

// A FreeCell card: the standard suit encoding; every card is dealt face up.
class FreecellCard : public Card
{
public:
    void InitWithNumber(int cardNum) override;

protected:
    void OnTapToPlace() override;
};

} // namespace Kerrowan::Controller
