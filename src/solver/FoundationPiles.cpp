#include "solver/FoundationPiles.h"

#include <algorithm>

namespace Kerrowan::Controller
{

std::string FoundationPiles::Add(int pile, int suit)
{
    _piles.push_back(pile);
    if (suit < 0)
    {
        return "";
    }
    if (_suitPile[static_cast<std::size_t>(suit)] >= 0)
    {
        return "two foundations hold the same suit";
    }
    _suitPile[static_cast<std::size_t>(suit)] = pile;
    return "";
}

int FoundationPiles::PileFor(int suit)
{
    int& pile = _suitPile[static_cast<std::size_t>(suit)];
    for (std::size_t i = 0; i < _piles.size() && pile < 0; ++i)
    {
        if (std::find(_suitPile.begin(), _suitPile.end(), _piles[i]) == _suitPile.end())
        {
            pile = _piles[i];
        }
    }
    return pile;
}

} // namespace Kerrowan::Controller
