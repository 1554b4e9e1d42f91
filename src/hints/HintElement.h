#pragma once

#include "platform/core/Math.h"

namespace Kerrowan::Controller
{

class Card;
class Deck;

// One listed move.
class HintElement
{
public:
    HintElement(Card* hintCard, Platform::Vector3 fromPosition, Platform::Vector3 toPosition, Deck* destinationDeck)
        : HintCard(hintCard), DestinationDeck(destinationDeck), FromPosition(fromPosition), ToPosition(toPosition)
    {
    }

    Card* HintCard = nullptr; // moves with the cards above it where the variant moves runs
    Deck* DestinationDeck = nullptr;
    Platform::Vector3 FromPosition; // world position of HintCard when the list was made
    Platform::Vector3 ToPosition;   // world position where the card lands
    // The move is a tap on the stock (a solver's next move): HintCard only shows the way, no tap takes it.
    bool StockTap = false;
};

} // namespace Kerrowan::Controller
