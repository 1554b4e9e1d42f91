/*
 * Builds the opening SolverTable of a game from a list of card numbers. Each deal turns the list
 * into a stock, pops cards off its back into the piles, and adds what is left as the last pile.
 * Moves name piles by index, so the order in which a deal adds its piles is part of its result.
 * Numbered makes the card list from a deal number and hands it to the deal of the game asked for.
 */
#include "solver/SolverDeals.h"

#include "table/DealNumbers.h"
#include "table/Public.h"

#include <cstddef>

namespace Kerrowan::Controller
{

using Model::SolverCard;
using Model::SolverPile;
using Model::SolverTable;
using Model::Enum::SolverPileType;

namespace
{

constexpr int FREECELL_COLUMNS = 8;
// Four columns of 7 and four of 6 take 4 * 7 + 4 * 6 = 52 cards, so a full deck leaves the stock
// empty.
constexpr int FREECELL_LONG_COLUMNS = 4;
constexpr int FREECELL_LONG_HEIGHT = 7;
constexpr int FREECELL_SHORT_HEIGHT = 6;
constexpr int KLONDIKE_COLUMNS = 7;
constexpr int SPIDER_FOUNDATIONS = 8;
constexpr int SPIDER_COLUMNS = 10;
// The columns take 4 * 6 + 6 * 5 = 54 cards; of 104 cards, 50 stay in the stock.
constexpr int SPIDER_LONG_COLUMNS = 4;
constexpr int SPIDER_LONG_HEIGHT = 6;
constexpr int SPIDER_SHORT_HEIGHT = 5;

void AddPiles(SolverTable& table, SolverPileType type, int count)
{
    for (int i = 0; i < count; ++i)
    {
        table.Piles.push_back({type, {}});
    }
}

// The stock as the base deal fills it: entry 0 at the bottom, the last entry on top.
std::vector<SolverCard> Stock(const std::vector<int>& cardNums, bool faceUp)
{
    std::vector<SolverCard> stock;
    stock.reserve(cardNums.size());
    for (const int number : cardNums)
    {
        stock.push_back({number, faceUp, 0});
    }
    return stock;
}

// The stock must not be empty, as back() and pop_back() are undefined then; callers test for that
// first.
SolverCard Pop(std::vector<SolverCard>& stock)
{
    const SolverCard card = stock.back();
    stock.pop_back();
    return card;
}

// Column after column from the stock's top, `height(c)` cards each; only each column's top card is face up.
template <class THeight>
void DealColumns(SolverTable& table, std::size_t first, int columns, std::vector<SolverCard>& stock, THeight height)
{
    for (int c = 0; c < columns; ++c)
    {
        std::vector<SolverCard>& cards = table.Piles[first + static_cast<std::size_t>(c)].Cards;
        // A list that is too short leaves the later columns short or empty instead of popping from
        // an empty stock.
        for (int k = 0; k < height(c) && !stock.empty(); ++k)
        {
            cards.push_back(Pop(stock));
        }
        // Faces are set once the column is full, because only then is its top card known: three
        // cards become down, down, up.
        for (std::size_t k = 0; k < cards.size(); ++k)
        {
            cards[k].FaceUp = k + 1 == cards.size();
        }
    }
}

} // namespace

SolverTable SolverDeals::Freecell(const std::vector<int>& cardNums, int freeCells)
{
    SolverTable table;
    table.Game = Model::Enum::SolverGame::Freecell;
    AddPiles(table, SolverPileType::Foundation, 4);
    AddPiles(table, SolverPileType::Column, FREECELL_COLUMNS);
    AddPiles(table, SolverPileType::FreeCell, freeCells);
    std::vector<SolverCard> stock = Stock(cardNums, true);
    // One card per column per pass while the stock lasts.
    bool dealt = true;
    // A pass that places no card ends the deal. With more than 52 cards the columns all reach
    // their limits while the stock still holds some, and without the flag the loop would never
    // end.
    while (!stock.empty() && dealt)
    {
        dealt = false;
        for (int c = 0; c < FREECELL_COLUMNS && !stock.empty(); ++c)
        {
            std::vector<SolverCard>& column = table.Piles[static_cast<std::size_t>(4 + c)].Cards;
            // The limit matters in the seventh pass, where only columns 0 to 3 still take a card.
            const int limit = c < FREECELL_LONG_COLUMNS ? FREECELL_LONG_HEIGHT : FREECELL_SHORT_HEIGHT;
            if (static_cast<int>(column.size()) < limit)
            {
                column.push_back(Pop(stock));
                dealt = true;
            }
        }
    }
    // The stock is added even when empty, at index 12 + freeCells, after the foundations, columns
    // and cells.
    table.Piles.push_back({SolverPileType::Stock, stock});
    return table;
}

SolverTable SolverDeals::Klondike(const std::vector<int>& cardNums, int drawCount)
{
    SolverTable table;
    table.Game = Model::Enum::SolverGame::Klondike;
    table.DrawCount = drawCount;
    AddPiles(table, SolverPileType::Foundation, 4);
    AddPiles(table, SolverPileType::Column, KLONDIKE_COLUMNS);
    std::vector<SolverCard> stock = Stock(cardNums, false);
    // The heights 1 to 7 use 28 cards, so 24 of 52 stay in the stock.
    DealColumns(table, 4, KLONDIKE_COLUMNS, stock, [](int c) { return c + 1; });
    table.Piles.push_back({SolverPileType::Waste, {}});
    table.Piles.push_back({SolverPileType::Stock, stock});
    return table;
}

SolverTable SolverDeals::Spider(const std::vector<int>& cardNums, int suits)
{
    SolverTable table;
    table.Game = Model::Enum::SolverGame::Spider;
    table.SpiderSuits = suits;
    AddPiles(table, SolverPileType::Foundation, SPIDER_FOUNDATIONS);
    AddPiles(table, SolverPileType::Column, SPIDER_COLUMNS);
    std::vector<SolverCard> stock = Stock(cardNums, false);
    DealColumns(table, SPIDER_FOUNDATIONS, SPIDER_COLUMNS, stock,
                [](int c) { return c < SPIDER_LONG_COLUMNS ? SPIDER_LONG_HEIGHT : SPIDER_SHORT_HEIGHT; });
    table.Piles.push_back({SolverPileType::Stock, stock});
    return table;
}

SolverTable SolverDeals::Tripeaks(const std::vector<int>& cardNums, const std::vector<Model::SolverSlot>& slots)
{
    SolverTable table;
    table.Game = Model::Enum::SolverGame::Tripeaks;
    table.Slots = slots;
    std::vector<SolverCard> stock = Stock(cardNums, false);
    SolverPile layout{SolverPileType::Layout, {}};
    SolverPile waste{SolverPileType::Waste, {}};
    // The first card goes to the waste before the layout is dealt; swapping the two steps would
    // shift every layout card by one slot.
    if (!stock.empty())
    {
        waste.Cards.push_back(Pop(stock));
        waste.Cards.back().FaceUp = true;
    }
    // Cards and slots are paired by position, so the order of `slots` decides which card lies
    // where.
    for (std::size_t i = 0; i < slots.size() && !stock.empty(); ++i)
    {
        SolverCard card = Pop(stock);
        card.Slot = slots[i].Id;
        // A card starts face up only if no slot covers its own.
        card.FaceUp = slots[i].CoveredBy.empty();
        layout.Cards.push_back(card);
    }
    table.Piles = {layout, waste, {SolverPileType::Stock, stock}};
    return table;
}

SolverTable SolverDeals::Numbered(Model::Enum::SolverGame game, std::uint32_t number, int rule,
                                  const std::vector<Model::SolverSlot>& slots)
{
    using Model::Config::Public;
    // TriPeaks ignores `rule`, and the other games ignore `slots`.
    switch (game)
    {
    case Model::Enum::SolverGame::Freecell:
        return Freecell(DealNumbers::ClassicFreecellCardNums(number), rule);
    case Model::Enum::SolverGame::Klondike:
        return Klondike(DealNumbers::SeededCardNums(number, Public::KLONDIKE_CARD_NUMS), rule);
    case Model::Enum::SolverGame::Spider:
        return Spider(DealNumbers::SeededCardNums(number, Public::SPIDER_CARD_NUMS), rule);
    case Model::Enum::SolverGame::Tripeaks:
        return Tripeaks(DealNumbers::SeededCardNums(number, Public::TRIPEAKS_CARD_NUMS), slots);
    }
    // Reached only by a value outside the enumerators; the result is a default table without
    // piles.
    return {};
}

} // namespace Kerrowan::Controller
