#pragma once

#include "table/CardVisualData.h"

namespace Kerrowan::Controller
{

// The theme selector as the cards see it: the current card-back and card-front names, read whenever a card computes
// its sprite path.
class ICardTheme
{
public:
    virtual ~ICardTheme() = default;
    virtual CardVisualData VisualData() const = 0;
};

} // namespace Kerrowan::Controller
