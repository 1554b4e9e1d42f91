#pragma once

#include "solver/SolverCards.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Kerrowan::Controller
{

// The four foundations of a 52-card table under search, one per suit, each by how many cards it holds: a card
// goes home when it is one rank above its suit's height.
class SuitFoundations
{
public:
    static constexpr int SUITS = 4;

    int Height(int suit) const { return _height[static_cast<std::size_t>(suit)]; }
    int Cards() const { return _cards; } // on all four
    bool Fits(int suit, int rank) const { return Height(suit) + 1 == rank; }
    // The lower of the two foundations of the other colour (the suits alternate in colour), and the foundation of
    // the suit's twin in colour: what decides whether any card may still want to lie on a card of the suit.
    int OtherColour(int suit) const { return std::min(Height(suit ^ 1), Height(suit ^ 3)); }
    int SameColour(int suit) const { return Height(suit ^ 2); }

    // A foundation as the table holds it.
    void Read(int suit, int cards)
    {
        _height[static_cast<std::size_t>(suit)] = static_cast<std::uint8_t>(cards);
        _cards += cards;
    }
    void Put(int suit)
    {
        ++_height[static_cast<std::size_t>(suit)];
        ++_cards;
    }
    // Takes the suit's top card off; its card number.
    std::uint8_t Take(int suit)
    {
        --_cards;
        return static_cast<std::uint8_t>(SolverCards::Number(suit, _height[static_cast<std::size_t>(suit)]--));
    }

private:
    std::array<std::uint8_t, SUITS> _height{};
    int _cards = 0;
};

} // namespace Kerrowan::Controller
