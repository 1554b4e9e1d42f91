/*
 * Picks which listed move a tapped card takes, remembering the card and the piles it left so that
 * repeated taps travel on. Choose looks first for a destination not yet left, then for any listed
 * move of that card, and updates the memory only for CardClick.
 */
#include "hints/RotatingHintSelection.h"

#include "table/Card.h"
#include "table/Deck.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using Model::Enum::HintType;

int RotatingHintSelection::Choose(const std::vector<HintElement>& list, const HintData& data)
{
    Card* tapped = data.Card;
    if (_lastCard != nullptr && _lastCard != tapped)
    {
        Clear();
    }
    auto isLeft = [this](const Deck* deck)
    { return std::find(_leftDecks.begin(), _leftDecks.end(), deck) != _leftDecks.end(); };

    int chosen = -1;
    bool fresh = false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].HintCard == tapped && !list[i].StockTap && !isLeft(list[i].DestinationDeck))
        {
            chosen = static_cast<int>(i);
            fresh = true;
            break;
        }
    }
    if (!fresh)
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].HintCard == tapped && !list[i].StockTap)
            {
                chosen = static_cast<int>(i);
                break;
            }
        }
    }

    if (data.Type != HintType::CardClick)
    {
        return chosen;
    }
    if (!fresh)
    {
        Clear();
        return chosen;
    }
    // The pile is read before the card moves. With piles A, B and C, a tap in A goes to B, the
    // next goes to C because A was left, and a third finds nothing new, takes the first listed
    // move and clears.
    Deck* current = tapped != nullptr ? tapped->Deck() : nullptr;
    if (_lastCard == nullptr)
    {
        _lastCard = tapped;
        _leftDecks = {current};
    }
    else if (!isLeft(current))
    {
        _leftDecks.push_back(current);
    }
    return chosen;
}

void RotatingHintSelection::Clear()
{
    _lastCard = nullptr;
    _leftDecks.clear();
}

} // namespace Kerrowan::Controller
