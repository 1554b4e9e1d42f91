/*
 * Keeps one TriPeaks table that a search changes and changes back, with the layout held as bits of
 * a 64-bit word. Read gives each slot an index and notes which slots cover it, then takes in the
 * layout, waste and stock, or leaves a text in _problem. A slot is open once no slot covering it
 * is still in _present. Do clears a bit or turns a stock card after recording the old waste top,
 * and that record is all Undo and Solution need.
 */
#include "solver/TripeaksPosition.h"

#include "solver/SolverCards.h"
#include "solver/SolverTableCheck.h"
#include "solver/Zobrist.h"

#include <algorithm>
#include <bit>

namespace Kerrowan::Controller
{

using Model::Enum::SolverPileType;

namespace
{

constexpr int DECK = 52;
// Open slots are among those still present, so Estimate never falls below this.
constexpr int BASE_ESTIMATE = 100;

} // namespace

TripeaksPosition::TripeaksPosition(const Model::SolverTable& table)
{
    Read(table);
}

// Stops at the first problem with the position partly filled, so Problem() must be empty before
// the search starts.
void TripeaksPosition::Read(const Model::SolverTable& table)
{
    // Each slot is one bit of a 64-bit word, and the arrays have the same size.
    if (table.Slots.size() > MAX_SLOTS)
    {
        _problem = "a layout of more than 64 slots";
        return;
    }
    _slots = static_cast<int>(table.Slots.size());
    // Turns a slot's id into its index, or -1 if no slot has the id. Ids may be any numbers, but
    // bits and arrays go by index.
    const auto indexOf = [&](int id)
    {
        for (int i = 0; i < _slots; ++i)
        {
            if (table.Slots[static_cast<std::size_t>(i)].Id == id)
            {
                return i;
            }
        }
        return -1;
    };
    for (int i = 0; i < _slots; ++i)
    {
        const Model::SolverSlot& slot = table.Slots[static_cast<std::size_t>(i)];
        _slotId[static_cast<std::size_t>(i)] = slot.Id;
        for (const int cover : slot.CoveredBy)
        {
            const int index = indexOf(cover);
            if (index < 0)
            {
                // The game waits for that slot's card to reach the waste, which never happens.
                _neverOpen |= std::uint64_t{1} << i;
            }
            else
            {
                // A slot covered by those at index 3 and 4 gets 8 + 16 = 24, and is open when both
                // bits are gone from _present.
                _coveredBy[static_cast<std::size_t>(i)] |= std::uint64_t{1} << index;
            }
        }
    }
    _problem = SolverTableCheck::EachCardOnce(table, DECK);
    for (std::size_t p = 0; p < table.Piles.size() && _problem.empty(); ++p)
    {
        const Model::SolverPile& pile = table.Piles[p];
        switch (pile.Type)
        {
        case SolverPileType::Layout:
            _layoutPile = static_cast<int>(p);
            for (const Model::SolverCard& card : pile.Cards)
            {
                const int index = indexOf(card.Slot);
                // The bit is set as each card is placed, so a second card for the same slot is
                // caught here.
                if (index < 0 || (_present >> index & 1u) != 0)
                {
                    _problem = "a layout card lies in no slot of the layout, or two share one";
                    return;
                }
                _present |= std::uint64_t{1} << index;
                _card[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(card.Number);
            }
            break;
        case SolverPileType::Waste:
            _wastePile = static_cast<int>(p);
            // Only the top card decides what fits, so the rest of the waste is not kept.
            _wasteTop = pile.Cards.empty() ? NO_CARD : static_cast<std::uint8_t>(pile.Cards.back().Number);
            break;
        case SolverPileType::Stock:
            _stockPile = static_cast<int>(p);
            for (const Model::SolverCard& card : pile.Cards)
            {
                _stock.push_back(static_cast<std::uint8_t>(card.Number));
            }
            _stockLeft = static_cast<int>(_stock.size());
            break;
        default:
            if (!pile.Cards.empty())
            {
                _problem = "TriPeaks holds cards only in the layout, the waste and the stock";
                return;
            }
            break;
        }
    }
    // Solution names all three piles by index, so each must exist, even if empty.
    if (_problem.empty() && (_layoutPile < 0 || _wastePile < 0 || _stockPile < 0))
    {
        _problem = "TriPeaks needs a layout, a waste and a stock";
    }
}

// King and ace are neighbours; an empty waste takes any card.
bool TripeaksPosition::FitsWaste(int card) const
{
    if (_wasteTop == NO_CARD)
    {
        return true;
    }
    const int rank = SolverCards::Rank(card);
    const int top = SolverCards::Rank(_wasteTop);
    const int apart = std::abs(rank - top);
    // King on ace is 13 - 1 = 12 apart and fits, as does queen on king with 1. Equal ranks are 0
    // apart and do not.
    return apart == 1 || apart == SolverCards::KING - 1;
}

void TripeaksPosition::Moves(std::vector<Move>& out) const
{
    // A card in a slot that never opens is not offered, so its bit stays in _present and such a
    // table cannot be won.
    std::uint64_t candidates = _present & ~_neverOpen;
    while (candidates != 0)
    {
        const int slot = std::countr_zero(candidates);
        // Clears the lowest set bit: 10100 gives slot 2 and leaves 10000 for the next round.
        candidates &= candidates - 1;
        if (IsOpen(slot) && FitsWaste(_card[static_cast<std::size_t>(slot)]))
        {
            out.push_back({static_cast<std::uint8_t>(slot)});
        }
    }
    // Turning a stock card is allowed even while layout cards fit.
    if (_stockLeft > 0)
    {
        out.push_back({STOCK});
    }
}

int TripeaksPosition::Do(const Move& move)
{
    // Must come before _wasteTop is overwritten, as the old top is kept nowhere else.
    _record.push_back({move.Slot, _wasteTop});
    if (move.Slot == STOCK)
    {
        // With 3 cards left this takes index 2. The card stays in _stock, so Undo only has to
        // raise the count.
        _wasteTop = _stock[static_cast<std::size_t>(--_stockLeft)];
    }
    else
    {
        _present &= ~(std::uint64_t{1} << move.Slot);
        // _card keeps its entry after the card has left, for Undo and Solution to rely on.
        _wasteTop = _card[move.Slot];
    }
    return 1;
}

void TripeaksPosition::Undo(int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        const Step step = _record.back();
        _record.pop_back();
        if (step.Slot == STOCK)
        {
            ++_stockLeft;
        }
        else
        {
            _present |= std::uint64_t{1} << step.Slot;
        }
        _wasteTop = step.WasteTop;
    }
}

// Exact: the slots left (64 bits) and, in the second word, the stock turned and the waste's rank. The first word
// is spread, as the set of keys indexes by it, in a way that can be undone, so no two tables share a key.
Model::StateKey TripeaksPosition::Key() const
{
    // The stock count fills the low 8 bits and the rank the bits from 8 up, with 0 for an empty
    // waste. Ten cards left and a queen on top give 10 + 12 × 256 + 65536 = 68618.
    const std::uint64_t rest = static_cast<std::uint64_t>(_stockLeft) |
                               static_cast<std::uint64_t>(_wasteTop == NO_CARD ? 0 : SolverCards::Rank(_wasteTop))
                                   << 8 |
                               std::uint64_t{1} << 16;
    return {Zobrist::Mix(_present ^ Zobrist::Mix(rest)), rest};
}

// Fewer cards left is better, and more of them open.
int TripeaksPosition::Estimate() const
{
    int open = 0;
    std::uint64_t present = _present;
    while (present != 0)
    {
        const int slot = std::countr_zero(present);
        present &= present - 1;
        open += IsOpen(slot) ? 1 : 0;
    }
    // With 28 cards left, 10 of them open, this is 100 + 84 - 10 = 174. Taking a card saves 3, so
    // it counts for more than opening one.
    return BASE_ESTIMATE + 3 * std::popcount(_present) - open;
}

std::vector<Model::SolverMove> TripeaksPosition::Solution() const
{
    std::vector<Model::SolverMove> moves;
    moves.reserve(_record.size());
    for (const Step& step : _record)
    {
        if (step.Slot == STOCK)
        {
            // A tap on the stock carries no card: count 0 and card -1.
            moves.push_back({_stockPile, _wastePile, 0, -1});
        }
        else
        {
            moves.push_back({_layoutPile, _wastePile, 1, _card[step.Slot]});
        }
    }
    return moves;
}

} // namespace Kerrowan::Controller
