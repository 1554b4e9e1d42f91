#pragma once

// The table a rules engine holds, as a solver reads it (the game's own reader), under the names the solver tests
// use. The fixtures' stock is the engine's PackDeck, so the reader's piles are the fixture's.

#include "game/SolverTableReader.h"
#include "solver/SolverTable.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <vector>

namespace TableTestSupport
{

inline std::vector<Kerrowan::Controller::Deck*> SolverPiles(const Kerrowan::Controller::CardLogic& logic,
                                                            Kerrowan::Controller::Deck* /*stock*/)
{
    return Kerrowan::Controller::SolverTableReader::Piles(logic);
}

inline Kerrowan::Model::SolverTable SolverTableOf(const Kerrowan::Controller::CardLogic& logic,
                                                  Kerrowan::Controller::Deck* /*stock*/,
                                                  Kerrowan::Model::Enum::SolverGame game)
{
    Kerrowan::Model::SolverTable table = Kerrowan::Controller::SolverTableReader::Read(logic);
    table.Game = game;
    return table;
}

} // namespace TableTestSupport
