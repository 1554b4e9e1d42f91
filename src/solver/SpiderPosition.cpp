/*
 * Keeps one Spider table that a search changes and changes back in place. Read checks the table,
 * gives each card a code by suit and rank, and fills the columns, the stock and the finished runs,
 * or leaves a text in _problem. Do plays a move and pushes a Step; Undo pops Steps and reverses
 * them in the opposite order, so columns, stock, finished runs and counts stay in agreement. Key
 * and Estimate read that state, and Solution turns the recorded steps into moves between the
 * table's piles.
 */
#include "solver/SpiderPosition.h"

#include "solver/SolverCards.h"
#include "solver/SolverTableCheck.h"
#include "solver/Zobrist.h"

#include <algorithm>
#include <span>

namespace Kerrowan::Controller
{

using Model::Enum::SolverPileType;

namespace
{

// Card codes end at 3 × 13 + 12 = 51, so this equals none of them.
constexpr int STOCK_CODE = 61;
// Estimate takes off at most 2 × 10 for empty columns, so its result never falls below 180.
constexpr int BASE_ESTIMATE = 200;

} // namespace

SpiderPosition::SpiderPosition(const Model::SolverTable& table)
{
    Read(table);
}

// Stops at the first problem and leaves the position partly filled, so Problem() must be empty
// before anything else is used.
void SpiderPosition::Read(const Model::SolverTable& table)
{
    const int suits = table.SpiderSuits;
    // Must come before the loop below, which divides by the number of suits.
    if (suits != 1 && suits != 2 && suits != 4)
    {
        _problem = "Spider plays with one, two or four suits, not " + std::to_string(suits);
        return;
    }
    for (int card = 0; card < DECK; ++card)
    {
        // The 104 cards form eight groups of 13, and the remainder folds them onto the suits in
        // play. Card 40 is in group 3: suit 3 with four suits, suit 1 with two, suit 0 with one.
        // Equal cards get the same code.
        const int suit = (card / SolverCards::SUIT_CARDS) % suits;
        _code[static_cast<std::size_t>(card)] =
            static_cast<std::uint8_t>(suit * SolverCards::SUIT_CARDS + SolverCards::Rank(card) - 1);
    }
    // Card numbers index _code from here on, so they must be known to lie in 0 .. 103 before a
    // pile is read.
    _problem = SolverTableCheck::EachCardOnce(table, DECK);
    int columns = 0;
    for (std::size_t p = 0; p < table.Piles.size() && _problem.empty(); ++p)
    {
        const Model::SolverPile& pile = table.Piles[p];
        switch (pile.Type)
        {
        case SolverPileType::Column:
        {
            int down = 0;
            _problem = SolverTableCheck::Column(pile, down);
            // Guards the fixed arrays: an eleventh column would be written past the end of
            // _columnPile and _columns.
            if (columns == COLUMNS || static_cast<int>(pile.Cards.size()) > MAX_HEIGHT)
            {
                _problem = "Spider has ten columns";
            }
            if (!_problem.empty())
            {
                return;
            }
            // Columns are numbered in the order they come among the piles; Solution needs the pile
            // index to name them again.
            _columnPile[static_cast<std::size_t>(columns)] = static_cast<int>(p);
            for (const Model::SolverCard& card : pile.Cards)
            {
                PushColumn(columns, static_cast<std::uint8_t>(card.Number));
            }
            TurnDown(columns, down);
            ++columns;
            break;
        }
        case SolverPileType::Foundation:
            if (pile.Cards.size() != 0 && pile.Cards.size() != RUN_LENGTH)
            {
                _problem = "a Spider foundation holds a whole run or nothing";
                return;
            }
            // Runs finished before the search lie at the bottom of _home. Undo does not reach
            // them, as it puts back only runs that a recorded step took off.
            for (const Model::SolverCard& card : pile.Cards)
            {
                _home.push_back(static_cast<std::uint8_t>(card.Number));
            }
            _completed += pile.Cards.empty() ? 0 : 1;
            break;
        case SolverPileType::Stock:
            _stockPile = static_cast<int>(p);
            for (const Model::SolverCard& card : pile.Cards)
            {
                _stock.push_back(static_cast<std::uint8_t>(card.Number));
            }
            break;
        default:
            // An empty pile of another type is let through; one with cards makes the table
            // unplayable here.
            if (!pile.Cards.empty())
            {
                _problem = "Spider holds cards only in columns, foundations and the stock";
            }
            break;
        }
    }
    if (_problem.empty() && (columns != COLUMNS || _stockPile < 0))
    {
        _problem = "Spider needs ten columns and a stock";
    }
}

void SpiderPosition::PushColumn(int index, std::uint8_t card)
{
    _columns[static_cast<std::size_t>(index)].Push(card, Code(card));
}

// The code is looked up while the card is still on top, so the column's hash loses the same code
// that PushColumn gave it.
std::uint8_t SpiderPosition::PopColumn(int index)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    return column.Pop(Code(column.Top()));
}

// Sets how many bottom cards lie face down, in either direction, and moves the total by the
// difference: from 5 to 4 adds -1 to _faceDown.
void SpiderPosition::TurnDown(int index, int down)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    _faceDown += down - column.Down;
    column.SetDown(down);
}

// Needed after cards leave a column: if only face-down cards remain, the top one comes up. The
// answer goes into the Step, since Undo could not tell from the table whether a card was turned.
bool SpiderPosition::TurnUpTop(int index)
{
    const Column& column = _columns[static_cast<std::size_t>(index)];
    if (column.Height > 0 && column.Down == column.Height)
    {
        TurnDown(index, column.Down - 1);
        return true;
    }
    return false;
}

// The game's draggable run: face-up cards of the top card's suit, each one rank below the card under it.
int SpiderPosition::RunLength(const Column& column) const
{
    if (column.Height == 0)
    {
        return 0;
    }
    // The top card counts as a run by itself, and the loop bound keeps the run among the face-up
    // cards: with Height 7 and Down 4 it is at most 3.
    int length = 1;
    while (length < column.Height - column.Down)
    {
        const int above = Code(column.Cards[static_cast<std::size_t>(column.Height - length)]);
        const int below = Code(column.Cards[static_cast<std::size_t>(column.Height - length - 1)]);
        // One rank higher and the same suit: the next code, unless `above` is a king.
        if (below != above + 1 || above % SolverCards::SUIT_CARDS == SolverCards::KING - 1)
        {
            break;
        }
        ++length;
    }
    return length;
}

// A king ends RunLength's count, so 13 is the longest run there is. The cards go to _home ace
// first and king last. The card below is not turned here; Do calls TurnUpTop afterwards.
bool SpiderPosition::Complete(int index)
{
    const Column& column = _columns[static_cast<std::size_t>(index)];
    if (RunLength(column) < RUN_LENGTH ||
        SolverCards::Rank(column.Cards[static_cast<std::size_t>(column.Height - 1)]) != 1)
    {
        return false;
    }
    for (int i = 0; i < RUN_LENGTH; ++i)
    {
        _home.push_back(PopColumn(index));
    }
    ++_completed;
    return true;
}

// Takes the king from the back of _home first and the ace last, which restores the column's order.
// Runs must come back in the reverse of the order they left, since only the last one is within
// reach.
void SpiderPosition::Uncomplete(int index)
{
    for (int i = 0; i < RUN_LENGTH; ++i)
    {
        PushColumn(index, _home.back());
        _home.pop_back();
    }
    --_completed;
}

// Plays the move without checking it, so it must be one that Moves gave for this table. The result
// is the number of steps to hand to Undo.
int SpiderPosition::Do(const Move& move)
{
    Step step{move.From, move.To, move.Count, 0, 0, 0, 0};
    if (move.From == DEAL)
    {
        // Counts the cards really dealt, fewer than ten if the stock runs out, so that Undo takes
        // back just as many.
        step.Count = 0;
        for (int c = 0; c < COLUMNS && !_stock.empty(); ++c, ++step.Count)
        {
            PushColumn(c, _stock.back());
            _stock.pop_back();
            // A dealt ace can finish a run, which leaves before the next column gets its card.
            // Column 3 is then marked by bit 1 << 3 = 8.
            if (Complete(c))
            {
                step.Completed |= static_cast<std::uint16_t>(1u << c);
                if (TurnUpTop(c))
                {
                    step.Turned |= static_cast<std::uint16_t>(1u << c);
                }
            }
        }
    }
    else
    {
        Column& source = _columns[move.From];
        // The deepest card of the run, read before MoveRun changes the height: with Height 9 and
        // Count 3 it is at index 6.
        step.Card = source.Cards[static_cast<std::size_t>(source.Height - move.Count)];
        source.MoveRun(_columns[move.To], move.Count, [this](std::uint8_t card) { return Code(card); });
        step.TurnedFrom = TurnUpTop(move.From) ? 1 : 0;
        if (Complete(move.To))
        {
            step.Completed = static_cast<std::uint16_t>(1u << move.To);
            if (TurnUpTop(move.To))
            {
                step.Turned = step.Completed;
            }
        }
    }
    _record.push_back(step);
    return 1;
}

// Reverses the last steps, newest first; at least that many must be on record.
void SpiderPosition::Undo(int steps)
{
    for (int s = 0; s < steps; ++s)
    {
        const Step step = _record.back();
        _record.pop_back();
        if (step.From == DEAL)
        {
            // From the last column dealt to the first, so the stock gets its cards back in their
            // old order and the run that left last returns first.
            for (int c = step.Count - 1; c >= 0; --c)
            {
                if ((step.Turned >> c & 1u) != 0)
                {
                    TurnDown(c, _columns[static_cast<std::size_t>(c)].Down + 1);
                }
                if ((step.Completed >> c & 1u) != 0)
                {
                    Uncomplete(c);
                }
                // If the dealt ace finished a run, Uncomplete has just put it back on top. Popping
                // before that would take another card, or find the column empty.
                _stock.push_back(PopColumn(c));
            }
            continue;
        }
        // Do's order backwards: the target's turned card, its finished run, the source's turned
        // card, then the move itself. The run must be back first, because the moved cards are
        // among its thirteen.
        if (step.Turned != 0)
        {
            TurnDown(step.To, _columns[step.To].Down + 1);
        }
        if (step.Completed != 0)
        {
            Uncomplete(step.To);
        }
        if (step.TurnedFrom != 0)
        {
            TurnDown(step.From, _columns[step.From].Down + 1);
        }
        _columns[step.To].MoveRun(_columns[step.From], step.Count, [this](std::uint8_t card) { return Code(card); });
    }
}

void SpiderPosition::Moves(std::vector<Move>& out) const
{
    int emptyColumn = -1;
    // Stops at the first empty column, the only one offered as a target.
    for (int c = 0; c < COLUMNS && emptyColumn < 0; ++c)
    {
        emptyColumn = _columns[static_cast<std::size_t>(c)].Height == 0 ? c : -1;
    }
    for (int c = 0; c < COLUMNS; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        const int run = RunLength(column);
        for (int count = 1; count <= run; ++count)
        {
            // Index of the deepest card lifted: Height 9 and count 3 lift the cards at 6, 7 and 8.
            // The card at place - 1 is face up only if place is above Down.
            const int place = column.Height - count;
            const int card = column.Cards[static_cast<std::size_t>(place)];
            // What the run leaves: nothing, a face-down card, or a face-up card it builds on by rank only or not
            // at all (it cannot build on it by suit: then the run would be longer).
            const bool leavesParent =
                place > column.Down &&
                SolverCards::Rank(column.Cards[static_cast<std::size_t>(place - 1)]) == SolverCards::Rank(card) + 1;
            const bool split = count < run;
            for (int d = 0; d < COLUMNS; ++d)
            {
                const Column& target = _columns[static_cast<std::size_t>(d)];
                if (d == c || target.Height == 0)
                {
                    continue;
                }
                const int onto = target.Cards[static_cast<std::size_t>(target.Height - 1)];
                if (SolverCards::Rank(onto) != SolverCards::Rank(card) + 1)
                {
                    continue;
                }
                // With a purpose: a whole run, off a card it does not build on or onto its own suit.
                const bool bySuit = Code(onto) == Code(card) + 1;
                // The rank test has ruled out a king as the lifted card, so one code higher does
                // mean the same suit. A 5 lying on a 6 of another suit may thus go onto a 6 of its
                // own suit, but not onto a 6 of a third.
                if (_moveSet == MoveSet::Purposeful && (split || (leavesParent && !bySuit)))
                {
                    continue;
                }
                out.push_back(
                    {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(count)});
            }
            // Into an empty column (they are all alike), unless the whole column moves.
            if (emptyColumn >= 0 && place > 0 && !(_moveSet == MoveSet::Purposeful && split))
            {
                // Moving a whole column would only swap two columns, which the key does not tell
                // apart. A whole run may come here even off a card it builds on by rank.
                out.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(emptyColumn),
                               static_cast<std::uint8_t>(count)});
            }
        }
    }
    // A row from the stock, only when no column is empty.
    if (!_stock.empty() && emptyColumn < 0)
    {
        out.push_back({DEAL, 0, 0});
    }
}

Model::StateKey SpiderPosition::Key() const
{
    // The stock is dealt in a fixed order, so the rows left stand for its contents: 50 cards give
    // 5. The finished runs are left out, being the cards that neither columns nor stock hold.
    Model::StateKey key{Zobrist::A(static_cast<int>(_stock.size()) / COLUMNS, STOCK_CODE),
                        Zobrist::B(static_cast<int>(_stock.size()) / COLUMNS, STOCK_CODE)};
    Zobrist::AddPiles(key, std::span<const Column>(_columns));
    return key;
}

// Where a column's face-up cards stop building down by suit.
int SpiderPosition::Breaks(const Column& column) const
{
    int breaks = 0;
    // Starts at the second face-up card, as the first has no face-up card under it: Down 2 and
    // Height 6 give three pairs to compare.
    for (int i = column.Down + 1; i < column.Height; ++i)
    {
        const int below = Code(column.Cards[static_cast<std::size_t>(i - 1)]);
        const int above = Code(column.Cards[static_cast<std::size_t>(i)]);
        // The king of suit 0 has code 12 and the ace of suit 1 code 13, so a king lying on that
        // ace needs the second test to count as a break.
        breaks += below != above + 1 || above % SolverCards::SUIT_CARDS == SolverCards::KING - 1 ? 1 : 0;
    }
    return breaks;
}

// How far from a win: the face-down cards above all, the breaks in the runs, the cards still out; empty columns
// help.
int SpiderPosition::Estimate() const
{
    int breaks = 0;
    int empty = 0;
    for (const Column& column : _columns)
    {
        breaks += Breaks(column);
        empty += column.Height == 0 ? 1 : 0;
    }
    const int out = DECK - RUN_LENGTH * _completed;
    // Lower is nearer to a win. With 44 cards face down, no breaks, no finished run and no empty
    // column it is 200 + 176 + 0 + 52 - 0 = 428.
    return BASE_ESTIMATE + 4 * _faceDown + 3 * breaks + out / 2 - 2 * empty;
}

// Covers the steps now on record, so it must be called before the winning moves are undone.
// Finished runs get no entry of their own.
std::vector<Model::SolverMove> SpiderPosition::Solution() const
{
    std::vector<Model::SolverMove> moves;
    moves.reserve(_record.size());
    for (const Step& step : _record)
    {
        if (step.From == DEAL)
        {
            moves.push_back({_stockPile, -1, 0, -1});
        }
        else
        {
            moves.push_back({_columnPile[step.From], _columnPile[step.To], step.Count, step.Card});
        }
    }
    return moves;
}

} // namespace Kerrowan::Controller
