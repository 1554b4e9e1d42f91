#pragma once

#include "hints/HintData.h"
#include "hints/HintElement.h"

#include <vector>

namespace Kerrowan::Controller
{

class Card;
class Deck;

// Tap selection that sends a card tapped again to a new destination each time, avoiding the piles it has already
// left through taps; when none is left it takes its first listed move and forgets. A tap on another card forgets
// first. Spider and TriPeaks keep one as their `_lastHintCard`.
class RotatingHintSelection
{
public:
    // Index in `list` of the element for the tapped card data.Card, or -1; remembers the choice for CardClick.
    int Choose(const std::vector<HintElement>& list, const HintData& data);
    void Clear();

    Card* LastCard() const { return _lastCard; }
    const std::vector<Deck*>& LeftDecks() const { return _leftDecks; } // empty when no card is remembered

private:
    Card* _lastCard = nullptr;
    std::vector<Deck*> _leftDecks;
};

} // namespace Kerrowan::Controller
