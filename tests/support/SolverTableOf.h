#pragma once

// The table a rules engine holds, as a solver reads it: the piles of AllDeckArray in order, then the stock when
// the engine keeps it out of that list, each card with its number, its face and (TriPeaks) its slot. A solver's
// moves name piles by their place here, so `Piles(logic, stock)[move.To]` is the engine's own target pile.

#include "solver/SolverDeals.h"
#include "solver/SolverTable.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>
#include <vector>

namespace TableTestSupport
{

inline std::vector<Kerrowan::Controller::Deck*> SolverPiles(const Kerrowan::Controller::CardLogic& logic,
                                                            Kerrowan::Controller::Deck* stock)
{
    std::vector<Kerrowan::Controller::Deck*> piles = logic.AllDeckArray;
    if (stock != nullptr && std::find(piles.begin(), piles.end(), stock) == piles.end())
    {
        piles.push_back(stock);
    }
    return piles;
}

inline Kerrowan::Model::Enum::SolverPileType SolverPileTypeOf(Kerrowan::Model::Enum::DeckType type)
{
    using Kerrowan::Model::Enum::DeckType;
    using Kerrowan::Model::Enum::SolverPileType;
    switch (type)
    {
    case DeckType::DECK_TYPE_ACE:
        return SolverPileType::Foundation;
    case DeckType::DECK_TYPE_FREECELL:
        return SolverPileType::FreeCell;
    case DeckType::DECK_TYPE_WASTE:
        return SolverPileType::Waste;
    case DeckType::DECK_TYPE_PACK:
        return SolverPileType::Stock;
    case DeckType::DECK_TYPE_TRIPEAKS:
        return SolverPileType::Layout;
    default:
        return SolverPileType::Column;
    }
}

inline Kerrowan::Model::SolverTable SolverTableOf(const Kerrowan::Controller::CardLogic& logic,
                                                  Kerrowan::Controller::Deck* stock,
                                                  Kerrowan::Model::Enum::SolverGame game)
{
    Kerrowan::Model::SolverTable table;
    table.Game = game;
    for (const Kerrowan::Controller::Deck* deck : SolverPiles(logic, stock))
    {
        Kerrowan::Model::SolverPile pile{SolverPileTypeOf(deck->Type), {}};
        for (const Kerrowan::Controller::Card* card : deck->CardsArray)
        {
            const auto* tripeaks = dynamic_cast<const Kerrowan::Controller::TripeaksCard*>(card);
            pile.Cards.push_back(
                {card->CardNumber, card->CardStatus == 1, tripeaks != nullptr ? tripeaks->Info.Id : 0});
        }
        table.Piles.push_back(std::move(pile));
    }
    if (const auto* klondike = dynamic_cast<const Kerrowan::Controller::KlondikeCardLogic*>(&logic))
    {
        table.DrawCount = klondike->CurrentRule == Kerrowan::Model::Enum::DeckRule::THREE_RULE ? 3 : 1;
    }
    if (const auto* spider = dynamic_cast<const Kerrowan::Controller::SpiderCardLogic*>(&logic))
    {
        using Kerrowan::Model::Enum::SpiderSuitsType;
        table.SpiderSuits = spider->CurrentSpiderSuitsType == SpiderSuitsType::OneSuit    ? 1
                            : spider->CurrentSpiderSuitsType == SpiderSuitsType::TwoSuits ? 2
                                                                                          : 4;
    }
    if (const auto* tripeaks = dynamic_cast<const Kerrowan::Controller::TripeaksCardLogic*>(&logic))
    {
        const auto* layout = tripeaks->LayoutContainer ? tripeaks->LayoutContainer->CurrentLayout : nullptr;
        if (layout != nullptr && layout->Infos)
        {
            table.Slots = Kerrowan::Controller::SolverDeals::Slots(*layout->Infos);
        }
    }
    return table;
}

} // namespace TableTestSupport
