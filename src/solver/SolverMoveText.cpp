/*
 * Puts a solver's move into words. Describe joins the card's name, the size of a run and the names
 * of both piles, looking each up in the table it is given. That table should be the one before the
 * move, since a layout card's slot is found by searching the pile it leaves.
 */
#include "solver/SolverMoveText.h"

#include "solver/SolverCards.h"

#include <array>

namespace Kerrowan::Controller
{

using Model::Enum::SolverPileType;

namespace
{

// Rank gives 1 to 13, so the empty entry 0 lets it index the array directly.
constexpr std::array<const char*, 14> RANKS = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr std::array<const char*, 4> SUITS = {"♠", "♥", "♣", "♦"};

const char* KindName(SolverPileType type)
{
    switch (type)
    {
    case SolverPileType::Column:
        return "Column";
    case SolverPileType::Foundation:
        return "Foundation";
    case SolverPileType::FreeCell:
        return "FreeCell";
    case SolverPileType::Waste:
        return "Waste";
    case SolverPileType::Stock:
        return "Stock";
    case SolverPileType::Layout:
        return "Layout";
    }
    return "?";
}

bool IsNumbered(SolverPileType type)
{
    return type == SolverPileType::Column || type == SolverPileType::Foundation || type == SolverPileType::FreeCell;
}

} // namespace

std::string SolverMoveText::CardName(const Model::SolverTable& table, int cardNumber)
{
    if (cardNumber < 0)
    {
        return "?";
    }
    int suit = SolverCards::Suit(cardNumber);
    if (table.Game == Model::Enum::SolverGame::Spider && table.SpiderSuits > 0)
    {
        // With two suits, card 30 has suit 30 / 13 = 2, which becomes 0, and reads "5♠".
        suit %= table.SpiderSuits;
    }
    return std::string(RANKS[static_cast<std::size_t>(SolverCards::Rank(cardNumber))]) +
           SUITS[static_cast<std::size_t>(suit % 4)];
}

std::string SolverMoveText::PileName(const Model::SolverTable& table, int pile)
{
    if (pile < 0 || pile >= static_cast<int>(table.Piles.size()))
    {
        // Any index outside the table reads this way, including the -1 of a stock tap that deals
        // to the columns.
        return "the columns";
    }
    const SolverPileType type = table.Piles[static_cast<std::size_t>(pile)].Type;
    if (!IsNumbered(type))
    {
        return KindName(type);
    }
    int index = 0;
    for (int p = 0; p < pile; ++p)
    {
        // Counts the earlier piles of the same kind: in a FreeCell table, pile 6 follows columns 4
        // and 5 and is "Column 2".
        index += table.Piles[static_cast<std::size_t>(p)].Type == type ? 1 : 0;
    }
    return std::string(KindName(type)) + " " + std::to_string(index);
}

std::string SolverMoveText::Describe(const Model::SolverTable& table, const Model::SolverMove& move)
{
    if (move.IsStockTap())
    {
        return "tap Stock";
    }
    std::string text = CardName(table, move.CardNumber);
    if (move.Cards > 1)
    {
        text += " (" + std::to_string(move.Cards) + " cards)";
    }
    std::string from = PileName(table, move.From);
    // PileName answers "Layout" only for an index within Piles, so the lookup below stays in
    // range.
    if (from == "Layout")
    {
        // A layout card is named by its slot, as the automation interface names it.
        for (const Model::SolverCard& card : table.Piles[static_cast<std::size_t>(move.From)].Cards)
        {
            if (card.Number == move.CardNumber && card.Slot > 0)
            {
                from += " #" + std::to_string(card.Slot);
            }
        }
    }
    return text + " " + from + " → " + PileName(table, move.To);
}

} // namespace Kerrowan::Controller
