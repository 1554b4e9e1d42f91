/*
 * Translates a game in progress, or a list of card numbers about to be dealt, into the plain table
 * the solver works on. The kind of game is found by casting the rules engine, and the same small
 * helpers supply its rule settings to both paths, so a dealt table and a read one agree on them.
 * Read walks the piles as they lie now, while DealTable leaves the laying out to SolverDeals.
 * CardOf goes the other way, from a card number in the solver's terms back to the card on the
 * table.
 */
#include "game/SolverTableReader.h"

#include "solver/SolverDeals.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using Model::SolverTable;
using Model::Enum::DeckType;
using Model::Enum::SolverGame;
using Model::Enum::SolverPileType;

namespace
{

// Types without a case of their own are taken as ordinary columns.
SolverPileType PileTypeOf(DeckType type)
{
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

int DrawCount(const KlondikeCardLogic& logic)
{
    // Any rule other than THREE_RULE counts as drawing one card.
    return logic.CurrentRule == Model::Enum::DeckRule::THREE_RULE ? 3 : 1;
}

int SuitCount(const SpiderCardLogic& logic)
{
    using Model::Enum::SpiderSuitsType;
    switch (logic.CurrentSpiderSuitsType)
    {
    case SpiderSuitsType::OneSuit:
        return 1;
    case SpiderSuitsType::TwoSuits:
        return 2;
    // Four suits is the fallback, so a value without a case above is solved as the full game.
    default:
        return 4;
    }
}

int FreeCellCount(const FreecellCardLogic& logic)
{
    using Model::Enum::FreecellAmountType;
    switch (logic.CurrentFreecellAmountType)
    {
    case FreecellAmountType::OneFreeCell:
        return 1;
    case FreecellAmountType::TwoFreeCell:
        return 2;
    // The fallback is four cells, for any amount other than one or two.
    default:
        return 4;
    }
}

std::vector<Model::SolverSlot> LayoutSlots(const TripeaksCardLogic& logic)
{
    const auto* layout = logic.LayoutContainer ? logic.LayoutContainer->CurrentLayout : nullptr;
    // The container, its current layout and the layout's infos may each be missing; the slot list
    // is then empty.
    if (layout == nullptr || !layout->Infos)
    {
        return {};
    }
    return SolverDeals::Slots(*layout->Infos);
}

} // namespace

// The first cast that fits decides, and an engine that fits none of the four gives no value.
std::optional<SolverGame> SolverTableReader::GameOf(const CardLogic& logic)
{
    if (dynamic_cast<const FreecellCardLogic*>(&logic) != nullptr)
    {
        return SolverGame::Freecell;
    }
    if (dynamic_cast<const KlondikeCardLogic*>(&logic) != nullptr)
    {
        return SolverGame::Klondike;
    }
    if (dynamic_cast<const SpiderCardLogic*>(&logic) != nullptr)
    {
        return SolverGame::Spider;
    }
    if (dynamic_cast<const TripeaksCardLogic*>(&logic) != nullptr)
    {
        return SolverGame::Tripeaks;
    }
    return std::nullopt;
}

std::vector<Deck*> SolverTableReader::Piles(const CardLogic& logic)
{
    // Works on its own list, so adding the stock leaves the engine's list alone.
    std::vector<Deck*> piles = logic.AllDeckArray;
    Deck* stock = logic.PackDeck.Get();
    // The stock may or may not be among the engine's piles. It is added only when absent,
    // otherwise its cards would be counted twice.
    if (stock != nullptr && std::find(piles.begin(), piles.end(), stock) == piles.end())
    {
        piles.push_back(stock);
    }
    return piles;
}

SolverTable SolverTableReader::Read(const CardLogic& logic)
{
    SolverTable table;
    // An engine of no known kind is labelled Freecell here, so a caller that must tell the
    // difference has to ask GameOf.
    table.Game = GameOf(logic).value_or(SolverGame::Freecell);
    for (const Deck* deck : Piles(logic))
    {
        Model::SolverPile pile{PileTypeOf(deck->Type), {}};
        for (const Card* card : deck->CardsArray)
        {
            const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card);
            // A status of 1 becomes true and any other status false. The slot id comes from
            // Tripeaks cards only; a card of another game gets 0.
            pile.Cards.push_back(
                {card->CardNumber, card->CardStatus == 1, tripeaks != nullptr ? tripeaks->Info.Id : 0});
        }
        table.Piles.push_back(std::move(pile));
    }
    // Each setting is filled in for its own game only; for the others the table keeps its default.
    if (const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(&logic))
    {
        table.DrawCount = DrawCount(*klondike);
    }
    if (const auto* spider = dynamic_cast<const SpiderCardLogic*>(&logic))
    {
        table.SpiderSuits = SuitCount(*spider);
    }
    if (const auto* tripeaks = dynamic_cast<const TripeaksCardLogic*>(&logic))
    {
        table.Slots = LayoutSlots(*tripeaks);
    }
    return table;
}

// Builds the table from the numbers alone and does not look at the piles, so it can describe a
// deal that is not on the table. Only the rule settings and the Tripeaks layout come from the
// engine, which must therefore already be set for that deal. An unknown engine gives a default
// table.
SolverTable SolverTableReader::DealTable(const CardLogic& logic, const std::vector<int>& cardNums)
{
    if (const auto* freecell = dynamic_cast<const FreecellCardLogic*>(&logic))
    {
        return SolverDeals::Freecell(cardNums, FreeCellCount(*freecell));
    }
    if (const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(&logic))
    {
        return SolverDeals::Klondike(cardNums, DrawCount(*klondike));
    }
    if (const auto* spider = dynamic_cast<const SpiderCardLogic*>(&logic))
    {
        return SolverDeals::Spider(cardNums, SuitCount(*spider));
    }
    if (const auto* tripeaks = dynamic_cast<const TripeaksCardLogic*>(&logic))
    {
        return SolverDeals::Tripeaks(cardNums, LayoutSlots(*tripeaks));
    }
    return {};
}

Card* SolverTableReader::CardOf(const CardLogic& logic, int cardNumber)
{
    for (Card* card : logic.CardsArray)
    {
        // Cards that belong to no pile are passed over, so a match is a card in play. The first
        // one wins, and null means that no pile holds the number.
        if (card != nullptr && card->CardNumber == cardNumber && card->Deck() != nullptr)
        {
            return card;
        }
    }
    return nullptr;
}

} // namespace Kerrowan::Controller
