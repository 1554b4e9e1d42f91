#pragma once

#include "solver/SolverMove.h"
#include "solver/SolverTable.h"

#include <string>

namespace Kerrowan::Controller
{

// Moves in words, for people: "J♦ Column 0 → FreeCell 1", "9♠ (3 cards) Column 1 → Column 4", "7♥ Layout #12 →
// Waste", "tap Stock". Piles are named as the automation interface names them, counted from 0 within their kind.
class SolverMoveText
{
public:
    static std::string Describe(const Model::SolverTable& table, const Model::SolverMove& move);
    static std::string CardName(const Model::SolverTable& table, int cardNumber); // "10♥"
    static std::string PileName(const Model::SolverTable& table, int pile);       // "Column 3"
};

} // namespace Kerrowan::Controller
