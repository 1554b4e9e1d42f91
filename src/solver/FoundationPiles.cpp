/*
 * Ties suits to the game's foundation piles: Read records the suits already begun, and PileFor
 * gives a suit without a pile the first one still free.
 */
#include "solver/FoundationPiles.h"

#include "solver/SolverTableCheck.h"

#include <algorithm>

namespace Kerrowan::Controller
{

std::string FoundationPiles::Read(const Model::SolverPile& foundation, int pile, int& suit)
{
    // Recorded before the checks, so an empty pile counts too and can be given out later.
    _piles.push_back(pile);
    std::string problem = SolverTableCheck::Foundation(foundation, suit);
    if (suit < 0 || !problem.empty())
    {
        return problem;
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
