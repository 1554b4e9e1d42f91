#pragma once

#include "solver/SolverTable.h"

#include <string>

namespace Kerrowan::Controller
{

// What the solvers check in a table they are given before they search it. Each answers what is wrong, or "".
class SolverTableCheck
{
public:
    // Every card number 0 .. deck − 1 lies in the piles exactly once.
    static std::string EachCardOnce(const Model::SolverTable& table, int deck);
    // A foundation of the 52-card games builds up by suit from the ace; `suit` is its suit, -1 when it is empty.
    static std::string Foundation(const Model::SolverPile& pile, int& suit);
    // No face-down card lies on a face-up one; `faceDown` counts the bottom cards that lie face down, leaving the
    // top card up as the game turns it.
    static std::string Column(const Model::SolverPile& pile, int& faceDown);
};

} // namespace Kerrowan::Controller
