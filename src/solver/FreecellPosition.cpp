/*
 * Holds a FreeCell table that a depth-first search changes and changes back, and rates the moves
 * open to it. Read fills it from the game's piles. After that, cards move through Play, which
 * calls Transfer and appends a Step to _record; Undo pops those steps and has Transfer run them
 * backwards. Hashes, run values and empty counts are updated card by card, so Key and the
 * estimates needn't scan the cards. PrepareScores has to run on the current table before Score,
 * and Solution translates _record into the game's pile numbers.
 */
#include "solver/FreecellPosition.h"

#include "solver/SolverCards.h"
#include "solver/SolverTableCheck.h"
#include "solver/Zobrist.h"

#include <algorithm>
#include <bit>
#include <span>

namespace Kerrowan::Controller
{

using Model::Enum::SolverPileType;

namespace
{

constexpr int CELL_PLACE = Zobrist::PLACES - 1; // free cells hash as a set: one place for all of them
constexpr int BASE_ESTIMATE = 100;              // keeps estimates above zero

// Looked up rather than divided: these run in the innermost loops.
struct CardTables
{
    std::array<std::uint8_t, 52> Suit{};
    std::array<std::uint8_t, 52> Rank{};
    std::array<std::uint8_t, 52> Red{};
};

constexpr CardTables MakeCardTables()
{
    CardTables tables;
    for (int card = 0; card < 52; ++card)
    {
        tables.Suit[static_cast<std::size_t>(card)] = static_cast<std::uint8_t>(SolverCards::Suit(card));
        tables.Rank[static_cast<std::size_t>(card)] = static_cast<std::uint8_t>(SolverCards::Rank(card));
        tables.Red[static_cast<std::size_t>(card)] = SolverCards::IsRed(SolverCards::Suit(card)) ? 1 : 0;
    }
    return tables;
}

constexpr CardTables CARDS = MakeCardTables();

inline int Suit(int card)
{
    return CARDS.Suit[static_cast<std::size_t>(card)];
}
inline int Rank(int card)
{
    return CARDS.Rank[static_cast<std::size_t>(card)];
}
// `card` may lie on `onto` in a column.
inline bool Fits(int card, int onto)
{
    return Rank(card) + 1 == Rank(onto) &&
           CARDS.Red[static_cast<std::size_t>(card)] != CARDS.Red[static_cast<std::size_t>(onto)];
}

} // namespace

FreecellPosition::FreecellPosition(const Model::SolverTable& table)
{
    // Has to come before Read, which finds the empty cells by counting the entries that still hold
    // NO_CARD.
    _cells.fill(NO_CARD);
    Read(table);
}

// Stops at the first problem and leaves the table partly filled, so the position can be searched
// only when _problem is empty.
void FreecellPosition::Read(const Model::SolverTable& table)
{
    _problem = SolverTableCheck::EachCardOnce(table, DECK);
    for (std::size_t p = 0; p < table.Piles.size() && _problem.empty(); ++p)
    {
        const Model::SolverPile& pile = table.Piles[p];
        const int index = static_cast<int>(p);
        if (std::any_of(pile.Cards.begin(), pile.Cards.end(),
                        [](const Model::SolverCard& card) { return !card.FaceUp; }))
        {
            _problem = "a FreeCell card lies face down";
            return;
        }
        switch (pile.Type)
        {
        case SolverPileType::Column:
            if (_columnCount == MAX_COLUMNS)
            {
                _problem = "more than " + std::to_string(MAX_COLUMNS) + " columns";
                return;
            }
            if (static_cast<int>(pile.Cards.size()) > MAX_HEIGHT)
            {
                _problem = "a column is too long";
                return;
            }
            _columnPile[static_cast<std::size_t>(_columnCount)] = index;
            for (const Model::SolverCard& card : pile.Cards)
            {
                PushColumn(_columnCount, static_cast<std::uint8_t>(card.Number));
            }
            ++_columnCount;
            break;
        case SolverPileType::FreeCell:
            if (_cellCount == MAX_CELLS || pile.Cards.size() > 1)
            {
                _problem = "a free cell holds more than one card, or there are more than 8 cells";
                return;
            }
            _cellPile[static_cast<std::size_t>(_cellCount)] = index;
            if (!pile.Cards.empty())
            {
                PutCell(_cellCount, static_cast<std::uint8_t>(pile.Cards.front().Number));
            }
            ++_cellCount;
            break;
        case SolverPileType::Foundation:
        {
            // An empty foundation leaves suit at -1 and has nothing more to record. A problem
            // leaves the switch the same way and then ends the loop through its condition.
            int suit = -1;
            _problem = _foundationPiles.Read(pile, index, suit);
            if (suit < 0 || !_problem.empty())
            {
                break;
            }
            for (const Model::SolverCard& card : pile.Cards)
            {
                _pileOf[static_cast<std::size_t>(card.Number)] = FOUNDATION;
            }
            _foundations.Read(suit, static_cast<int>(pile.Cards.size()));
            break;
        }
        default:
            if (!pile.Cards.empty())
            {
                _problem = "FreeCell holds cards only in columns, free cells and foundations";
                return;
            }
            break;
        }
    }
    if (!_problem.empty())
    {
        return;
    }
    if (_columnCount == 0 || _foundationPiles.Count() != SUITS)
    {
        _problem = "FreeCell needs columns and four foundations";
        return;
    }
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        // A column grows only by runs of at most 13 cards on what lies below its top run.
        const int below =
            column.Height > 0 ? column.Height - column.Run[static_cast<std::size_t>(column.Height - 1)] : 0;
        // Example: 7 cards with a top run of 3 have 4 below it, and 4 + 13 = 17 must fit in
        // MAX_HEIGHT. Checked once here, because PushColumn adds cards without a test.
        if (below + SolverCards::SUIT_CARDS > MAX_HEIGHT)
        {
            _problem = "a column is too long";
            return;
        }
    }
    // PushColumn and PutCell already changed these counts while the cards were dealt, so both are
    // set afresh from the finished table. From then on each push, pop, put and take keeps them
    // right.
    _emptyCells = static_cast<int>(std::count(_cells.begin(), _cells.begin() + _cellCount, NO_CARD));
    _emptyColumns = static_cast<int>(std::count_if(_columns.begin(), _columns.begin() + _columnCount,
                                                   [](const Column& column) { return column.Height == 0; }));
}

// The step count is dropped, so a search that undoes only its own moves never takes these cards
// back, while _record keeps them for Solution.
void FreecellPosition::Begin()
{
    AutoPlay();
}

void FreecellPosition::Use(const Phase& phase)
{
    _moveSet = phase.Moves;
    _weights = phase.Weighing;
}

// Each place stores values for the cards from the bottom up to itself, worked out from the place
// below. The column must hold fewer than MAX_HEIGHT cards.
void FreecellPosition::PushColumn(int index, std::uint8_t card)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    const int place = column.Height++;
    const auto at = static_cast<std::size_t>(place);
    column.Cards[at] = card;
    column.HashA ^= Zobrist::A(place, card);
    column.HashB ^= Zobrist::B(place, card);
    const int rank = Rank(card);
    if (place == 0)
    {
        column.Run[0] = 1;
        column.Ordered[0] = 1;
        column.Blocked[0] = 0;
        column.LowestRank[0] = static_cast<std::uint8_t>(rank);
        --_emptyColumns;
    }
    else
    {
        const bool fits = Fits(card, column.Cards[at - 1]);
        column.Run[at] = fits ? column.Run[at - 1] + 1 : 1;
        // Length of the run that starts at the bottom. Ranks 13 12 5 4 in alternating colours give
        // 1 2 2 2: the 4 fits the 5, but the run broke earlier.
        column.Ordered[at] = fits && column.Ordered[at - 1] == place ? place + 1 : column.Ordered[at - 1];
        // Counts the cards that lie above a lower one: ranks 5 9 3 4 give 0 1 1 2, for the 9 above
        // the 5 and the 4 above the 3.
        column.Blocked[at] = column.Blocked[at - 1] + (rank > column.LowestRank[at - 1] ? 1 : 0);
        column.LowestRank[at] = std::min(column.LowestRank[at - 1], static_cast<std::uint8_t>(rank));
    }
    _pileOf[card] = static_cast<std::uint8_t>(index);
    _placeOf[card] = static_cast<std::uint8_t>(place);
}

// Lowering Height is enough to restore the run values, since those of the places below never
// depended on this card. _pileOf is left alone; it is set where the card lands.
std::uint8_t FreecellPosition::PopColumn(int index)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    const int place = --column.Height;
    const std::uint8_t card = column.Cards[static_cast<std::size_t>(place)];
    column.HashA ^= Zobrist::A(place, card);
    column.HashB ^= Zobrist::B(place, card);
    _emptyColumns += place == 0 ? 1 : 0;
    return card;
}

void FreecellPosition::PutCell(int cell, std::uint8_t card)
{
    _cells[static_cast<std::size_t>(cell)] = card;
    // A sum doesn't depend on order, so the same cards in other cells give the same key and the
    // search doesn't enter both tables. TakeCell subtracts the same values.
    _cellsA += Zobrist::A(CELL_PLACE, card);
    _cellsB += Zobrist::B(CELL_PLACE, card);
    _pileOf[card] = static_cast<std::uint8_t>(CELL + cell);
    --_emptyCells;
}

std::uint8_t FreecellPosition::TakeCell(int cell)
{
    const std::uint8_t card = _cells[static_cast<std::size_t>(cell)];
    _cells[static_cast<std::size_t>(cell)] = NO_CARD;
    _cellsA -= Zobrist::A(CELL_PLACE, card);
    _cellsB -= Zobrist::B(CELL_PLACE, card);
    ++_emptyCells;
    return card;
}

// Moves cards without recording them, for Play going forward and Undo going back. Only between two
// columns is count used; the other paths carry one card.
void FreecellPosition::Transfer(std::uint8_t from, std::uint8_t to, int count)
{
    if (from < CELL && to < CELL)
    {
        const Column& source = _columns[from];
        const int first = source.Height - count;
        for (int i = 0; i < count; ++i)
        {
            PushColumn(to, source.Cards[static_cast<std::size_t>(first + i)]);
        }
        for (int i = 0; i < count; ++i)
        {
            PopColumn(from);
        }
        return;
    }
    std::uint8_t card = 0;
    if (from < CELL)
    {
        card = PopColumn(from);
    }
    else if (from < FOUNDATION)
    {
        card = TakeCell(from - CELL);
    }
    else
    {
        const int suit = from - FOUNDATION;
        card = _foundations.Take(suit);
    }
    if (to < CELL)
    {
        PushColumn(to, card);
    }
    else if (to < FOUNDATION)
    {
        PutCell(to - CELL, card);
    }
    else
    {
        _foundations.Put(to - FOUNDATION);
        _pileOf[card] = FOUNDATION;
    }
}

void FreecellPosition::Play(std::uint8_t from, std::uint8_t to, int count)
{
    const std::uint8_t card = from < CELL
                                  ? _columns[from].Cards[static_cast<std::size_t>(_columns[from].Height - count)]
                                  : _cells[static_cast<std::size_t>(from - CELL)];
    Transfer(from, to, count);
    _record.push_back({from, to, static_cast<std::uint8_t>(count), card});
}

int FreecellPosition::FirstEmptyCell() const
{
    for (int i = 0; i < _cellCount; ++i)
    {
        if (_cells[static_cast<std::size_t>(i)] == NO_CARD)
        {
            return i;
        }
    }
    return -1;
}

// Each part is one step however many cards it carries: 2 junk cards, a run of 3 and one card that
// AutoPlay sends home return 4.
int FreecellPosition::Do(const Move& move)
{
    for (int i = 0; i < move.Junk; ++i)
    {
        // The cell is looked up again for each card because the previous one filled a cell. Junk
        // must not exceed the empty cells, or the lookup gives -1; PurposefulMoves keeps to that.
        Play(move.From, static_cast<std::uint8_t>(CELL + FirstEmptyCell()), 1);
    }
    int steps = move.Junk;
    // NO_PILE marks a move that only clears a column into cells, so nothing is left to play.
    if (move.To != NO_PILE)
    {
        Play(move.From, move.To, move.Count);
        ++steps;
    }
    return steps + AutoPlay();
}

// Takes the newest step first, because a step can be turned round only on the table it left
// behind. There must be at least that many steps in _record.
void FreecellPosition::Undo(int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        const Step step = _record.back();
        _record.pop_back();
        Transfer(step.To, step.From, step.Count);
    }
}

bool FreecellPosition::FitsFoundation(int card) const
{
    return _foundations.Fits(Suit(card), Rank(card));
}

bool FreecellPosition::IsTop(int card) const
{
    const std::uint8_t pile = _pileOf[static_cast<std::size_t>(card)];
    if (pile < CELL)
    {
        // _placeOf is current only for cards in columns. A card in a cell can always be played,
        // one on a foundation never.
        return _placeOf[static_cast<std::size_t>(card)] + 1 == _columns[pile].Height;
    }
    return pile < FOUNDATION;
}

// A card no other card will ever need to lie on: both cards that could (the other colour, one rank lower) can go
// home whenever they like, and so can the cards that could lie on those.
bool FreecellPosition::IsSafeToFoundation(int card) const
{
    const int rank = Rank(card);
    if (rank <= 2)
    {
        return true;
    }
    const int suit = Suit(card);
    const int otherColour = _foundations.OtherColour(suit);
    // A red 5 passes once both black 4s are home. It also passes with both black 3s and the other
    // red 2 home: the black 4s can then follow, and so can the other red 3, the only card that
    // might still need them.
    return otherColour >= rank - 1 || (otherColour >= rank - 2 && _foundations.SameColour(suit) >= rank - 3);
}

// Goes round the suits until a full round moves nothing, since one card going home can uncover
// another or make it safe. The steps are counted so that Do can include them in what Undo takes
// back.
int FreecellPosition::AutoPlay()
{
    int steps = 0;
    bool moved = true;
    while (moved)
    {
        moved = false;
        for (int suit = 0; suit < SUITS; ++suit)
        {
            const int home = _foundations.Height(suit);
            if (home == SolverCards::SUIT_CARDS)
            {
                continue;
            }
            const int card = SolverCards::Number(suit, home + 1);
            if (IsTop(card) && IsSafeToFoundation(card))
            {
                Play(_pileOf[static_cast<std::size_t>(card)], static_cast<std::uint8_t>(FOUNDATION + suit), 1);
                ++steps;
                moved = true;
            }
        }
    }
    return steps;
}

void FreecellPosition::Moves(std::vector<Move>& out) const
{
    if (_moveSet == MoveSet::Every)
    {
        EveryMove(out);
    }
    else
    {
        PurposefulMoves(out);
    }
}

int FreecellPosition::FirstEmptyColumn() const
{
    for (int c = 0; c < _columnCount; ++c)
    {
        if (_columns[static_cast<std::size_t>(c)].Height == 0)
        {
            return c;
        }
    }
    return -1;
}

void FreecellPosition::EveryMove(std::vector<Move>& out) const
{
    const auto add = [&out](int from, int to, int cards)
    {
        out.push_back(
            {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(cards), 0});
    };
    const int emptyColumn = FirstEmptyColumn();
    const int emptyCell = FirstEmptyCell();
    // The longest run the free space lets through: 2 empty cells and 1 empty column give 3 << 1 =
    // 6 cards onto a card.
    const int ontoCard = (_emptyCells + 1) << _emptyColumns;
    // The empty column that is the target can't help, so it isn't counted: the same table moves 3
    // << 0 = 3 cards. Without an empty column the test avoids a shift by -1.
    const int intoEmpty = emptyColumn >= 0 ? (_emptyCells + 1) << (_emptyColumns - 1) : 0;
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        const int height = column.Height;
        if (height == 0)
        {
            continue;
        }
        const std::uint8_t top = column.Cards[static_cast<std::size_t>(height - 1)];
        const int run = column.Run[static_cast<std::size_t>(height - 1)];
        if (FitsFoundation(top))
        {
            add(c, FOUNDATION + Suit(top), 1);
        }
        for (int d = 0; d < _columnCount; ++d)
        {
            const Column& destination = _columns[static_cast<std::size_t>(d)];
            if (d == c || destination.Height == 0)
            {
                continue;
            }
            const std::uint8_t onto = destination.Cards[static_cast<std::size_t>(destination.Height - 1)];
            // The ranks fix how many cards must go: a top 5 and a target 9 take four, 8 down to 5.
            // So a pair of columns gives at most one move.
            const int cards = Rank(onto) - Rank(top);
            if (cards >= 1 && cards <= run && cards <= ontoCard &&
                Fits(column.Cards[static_cast<std::size_t>(height - cards)], onto))
            {
                add(c, d, cards);
            }
        }
        // Moving a whole column into an empty one changes nothing.
        for (int cards = std::min(run, intoEmpty); cards >= 1; --cards)
        {
            if (cards < height)
            {
                add(c, emptyColumn, cards);
            }
        }
        if (emptyCell >= 0)
        {
            add(c, CELL + emptyCell, 1);
        }
    }
    for (int i = 0; i < _cellCount; ++i)
    {
        const std::uint8_t card = _cells[static_cast<std::size_t>(i)];
        if (card == NO_CARD)
        {
            continue;
        }
        if (FitsFoundation(card))
        {
            add(CELL + i, FOUNDATION + Suit(card), 1);
        }
        for (int d = 0; d < _columnCount; ++d)
        {
            const Column& destination = _columns[static_cast<std::size_t>(d)];
            if (destination.Height > 0 &&
                Fits(card, destination.Cards[static_cast<std::size_t>(destination.Height - 1)]))
            {
                add(CELL + i, d, 1);
            }
        }
        if (emptyColumn >= 0)
        {
            add(CELL + i, emptyColumn, 1);
        }
    }
}

void FreecellPosition::PurposefulMoves(std::vector<Move>& out) const
{
    const auto add = [&out](int from, int to, int cards, int junk)
    {
        out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(cards),
                       static_cast<std::uint8_t>(junk)});
    };
    // The columns whose top card each card fits on: at most two (the two tops of the other colour one rank up).
    std::array<std::uint8_t, DECK> parentA;
    std::array<std::uint8_t, DECK> parentB;
    parentA.fill(NO_PILE);
    parentB.fill(NO_PILE);
    int emptyColumn = -1;
    for (int d = 0; d < _columnCount; ++d)
    {
        const Column& column = _columns[static_cast<std::size_t>(d)];
        if (column.Height == 0)
        {
            emptyColumn = emptyColumn < 0 ? d : emptyColumn;
            continue;
        }
        const int top = column.Cards[static_cast<std::size_t>(column.Height - 1)];
        if (Rank(top) == 1)
        {
            continue;
        }
        // The two suits of the other colour are 1 and 3 steps on: for suit 1 they are 2 and 0. The
        // first column found for a card goes into parentA, the second into parentB.
        for (const int suit : {(Suit(top) + 1) % SUITS, (Suit(top) + 3) % SUITS})
        {
            const auto child = static_cast<std::size_t>(SolverCards::Number(suit, Rank(top) - 1));
            (parentA[child] == NO_PILE ? parentA[child] : parentB[child]) = static_cast<std::uint8_t>(d);
        }
    }
    const auto onParents = [&](int from, int card, int cards, int junk)
    {
        const auto at = static_cast<std::size_t>(card);
        // A card can match the top of its own column, as a red 6 lying under a black 7 does. That
        // is no move, so the source is left out.
        if (parentA[at] != NO_PILE && parentA[at] != from)
        {
            add(from, parentA[at], cards, junk);
        }
        if (parentB[at] != NO_PILE && parentB[at] != from)
        {
            add(from, parentB[at], cards, junk);
        }
    };

    for (int i = 0; i < _cellCount; ++i)
    {
        const std::uint8_t card = _cells[static_cast<std::size_t>(i)];
        if (card == NO_CARD)
        {
            continue;
        }
        if (FitsFoundation(card))
        {
            add(CELL + i, FOUNDATION + Suit(card), 1, 0);
        }
        onParents(CELL + i, card, 1, 0);
        if (emptyColumn >= 0)
        {
            add(CELL + i, emptyColumn, 1, 0);
        }
    }
    const int intoEmpty = emptyColumn >= 0 ? (_emptyCells + 1) << (_emptyColumns - 1) : 0;
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        if (column.Height == 0)
        {
            continue;
        }
        // A card goes home, or onto a card with the run above it, once the cards above those (the junk) are in
        // free cells.
        for (int junk = 0; junk <= _emptyCells && junk < column.Height; ++junk)
        {
            const int top = column.Height - 1 - junk; // the top card once the junk is in cells
            const std::uint8_t card = column.Cards[static_cast<std::size_t>(top)];
            if (FitsFoundation(card))
            {
                add(c, FOUNDATION + Suit(card), 1, junk);
            }
            if (junk > 0 && column.Run[static_cast<std::size_t>(top + 1)] > 1)
            {
                continue; // the card above belongs to the run: moving the longer run takes fewer cells
            }
            // The junk takes cells away from the move: with 3 empty cells, 1 junk card and 1 empty
            // column, (3 - 1 + 1) << 1 = 6 cards can go.
            const int capacity = (_emptyCells - junk + 1) << _emptyColumns;
            const int run = column.Run[static_cast<std::size_t>(top)];
            for (int cards = 1; cards <= run && cards <= capacity; ++cards)
            {
                // Place of the lowest card that moves: top 6 and 2 cards give 5. Place i - 1 is
                // read only for part of a run, when another card of the run lies there.
                const int i = top + 1 - cards;
                // Taking a run off a card it fits on only pays when that card can go home then.
                if (cards == run || FitsFoundation(column.Cards[static_cast<std::size_t>(i - 1)]))
                {
                    onParents(c, column.Cards[static_cast<std::size_t>(i)], cards, junk);
                }
            }
        }
        // Into an empty column, the top run when it uncovers a card; a short column into the cells.
        const int run = std::min<int>(column.Run[static_cast<std::size_t>(column.Height - 1)], intoEmpty);
        // run is 0 when no column is empty, so emptyColumn is a real column here.
        if (run > 0 && column.Height > run)
        {
            add(c, emptyColumn, run, 0);
        }
        if (column.Height <= _emptyCells)
        {
            add(c, NO_PILE, 0, column.Height);
        }
    }
}

// The foundations need no part in the key: each of the 52 cards is in a column, in a cell or home,
// so the rest settles them.
Model::StateKey FreecellPosition::Key() const
{
    Model::StateKey key{_cellsA, _cellsB};
    Zobrist::AddPiles(key, std::span<const Column>(_columns).first(static_cast<std::size_t>(_columnCount)));
    return key;
}

// How far from a win: the cards still out; those lying on a lower card, or not in a run down from the column's
// bottom; the cards on the next card each foundation needs; the free cells in use and the empty columns.
int FreecellPosition::Estimate() const
{
    int blocked = 0;
    int misplaced = 0;
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        if (column.Height > 0)
        {
            const auto top = static_cast<std::size_t>(column.Height - 1);
            blocked += column.Blocked[top];
            misplaced += column.Height - column.Ordered[top];
        }
    }
    int buried = 0;
    for (int suit = 0; suit < SUITS; ++suit)
    {
        const int home = _foundations.Height(suit);
        if (home == SolverCards::SUIT_CARDS)
        {
            continue;
        }
        const auto next = static_cast<std::size_t>(SolverCards::Number(suit, home + 1));
        if (_pileOf[next] < CELL)
        {
            // Cards on top of the next one: place 4 in a column of 8 has 3. A next card in a cell
            // can be played at once and adds nothing.
            buried += _columns[_pileOf[next]].Height - 1 - _placeOf[next];
        }
    }
    const int base = _weights.CardsOut * (DECK - _foundations.Cards()) +
                     _weights.CellsUsed * (_cellCount - _emptyCells) - _weights.EmptyColumns * _emptyColumns;
    return Weigh(base, blocked, misplaced, buried);
}

int FreecellPosition::Weigh(int base, int blocked, int misplaced, int buried) const
{
    return BASE_ESTIMATE + base + _weights.Blocked * blocked + _weights.Misplaced * misplaced +
           _weights.Buried * buried;
}

// Keeps each column's share as well as the sums, so Score can replace only what a move touches.
// The counts go stale when the table changes; DepthFirstSearch renews them before it scores a
// table's moves.
void FreecellPosition::PrepareScores()
{
    Counts& counts = _counts;
    counts = {};
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        if (column.Height > 0)
        {
            const auto top = static_cast<std::size_t>(column.Height - 1);
            counts.Blocked[static_cast<std::size_t>(c)] = column.Blocked[top];
            counts.Misplaced[static_cast<std::size_t>(c)] = column.Height - column.Ordered[top];
            counts.BlockedSum += column.Blocked[top];
            counts.MisplacedSum += column.Height - column.Ordered[top];
        }
    }
    for (int suit = 0; suit < SUITS; ++suit)
    {
        const int home = _foundations.Height(suit);
        if (home == SolverCards::SUIT_CARDS)
        {
            continue;
        }
        const auto next = static_cast<std::size_t>(SolverCards::Number(suit, home + 1));
        const std::uint8_t pile = _pileOf[next];
        if (pile < CELL)
        {
            // One bit per suit: binary 0101 says that the next cards of suits 0 and 2 both lie in
            // this column.
            counts.NextCards[pile] |= static_cast<std::uint8_t>(1u << suit);
            counts.Buried[static_cast<std::size_t>(suit)] = _columns[pile].Height - 1 - _placeOf[next];
            counts.BuriedSum += counts.Buried[static_cast<std::size_t>(suit)];
        }
    }
}

// Corrects the sums of PrepareScores for the source and the target instead of moving cards. The
// result is approximate where AutoPlay would follow, as only the newly uncovered card is
// considered.
int FreecellPosition::Score(const Move& move) const
{
    const Counts& counts = _counts;
    int cardsOut = DECK - _foundations.Cards();
    int cellsUsed = _cellCount - _emptyCells + move.Junk;
    int emptyColumns = _emptyColumns;
    int blocked = counts.BlockedSum;
    int misplaced = counts.MisplacedSum;
    int buried = counts.BuriedSum;
    std::uint8_t base = 0; // the lowest card that moves to `To`

    if (move.From < CELL)
    {
        const Column& source = _columns[move.From];
        // Example: 8 cards, 1 junk card and a run of 2 leave 5, so the run lies at places 5 and 6,
        // the junk at 7, and base is the card at place 5.
        const int left = source.Height - move.Junk - move.Count; // what stays in the source column
        base = left < source.Height ? source.Cards[static_cast<std::size_t>(left)] : 0;
        blocked -= counts.Blocked[move.From];
        misplaced -= counts.Misplaced[move.From];
        if (left > 0)
        {
            const auto top = static_cast<std::size_t>(left - 1);
            blocked += source.Blocked[top];
            misplaced += left - source.Ordered[top];
            // A new top card that can go home will most likely do so.
            const std::uint8_t uncovered = source.Cards[top];
            cardsOut -= FitsFoundation(uncovered) && IsSafeToFoundation(uncovered) ? 1 : 0;
        }
        else
        {
            ++emptyColumns;
        }
        for (unsigned suits = counts.NextCards[move.From]; suits != 0; suits &= suits - 1)
        {
            const int suit = std::countr_zero(suits);
            // Turns the stored count back into a place: 8 cards with 3 on top give 4. If 5 cards
            // stay, that card becomes the top one and adds 5 - 1 - 4 = 0.
            const int place = source.Height - 1 - counts.Buried[static_cast<std::size_t>(suit)];
            buried -= counts.Buried[static_cast<std::size_t>(suit)];
            if (place < left)
            {
                buried += left - 1 - place;
            }
            else if (place < left + move.Count)
            {
                buried += left + move.Count - 1 - place; // moves with the run; in a cell it lies free
            }
        }
    }
    else
    {
        base = _cells[static_cast<std::size_t>(move.From - CELL)];
        --cellsUsed;
    }

    if (move.To >= FOUNDATION)
    {
        // NO_PILE also compares as at least FOUNDATION, but sends no card home.
        cardsOut -= move.To == NO_PILE ? 0 : 1;
    }
    else if (move.To >= CELL)
    {
        ++cellsUsed;
    }
    else
    {
        const Column& destination = _columns[move.To];
        const int height = destination.Height;
        if (height == 0)
        {
            // A run laid in an empty column is in order from the bottom and has no lower card
            // under it, so misplaced and blocked stay as they are.
            --emptyColumns;
        }
        else
        {
            const auto top = static_cast<std::size_t>(height - 1);
            const bool ordered = destination.Ordered[top] == height && Fits(base, destination.Cards[top]);
            misplaced += ordered ? 0 : move.Count;
            // Counts the moved cards that rank above the target's lowest: a run 9 8 7 over a
            // lowest 7 gives 2, over a lowest 3 all 3.
            blocked += std::clamp(Rank(base) - destination.LowestRank[top], 0, static_cast<int>(move.Count));
            // Each next card in the target column gets the whole run on top of it: two such cards
            // and a run of 3 add 6.
            buried += move.Count * std::popcount(static_cast<unsigned>(counts.NextCards[move.To]));
        }
    }
    const int baseEstimate =
        _weights.CardsOut * cardsOut + _weights.CellsUsed * cellsUsed - _weights.EmptyColumns * emptyColumns;
    return Weigh(baseEstimate, blocked, misplaced, buried);
}

std::vector<Model::SolverMove> FreecellPosition::Solution() const
{
    // A copy, because PileFor writes down the pile it picks for an ace and this method must leave
    // the position as it is.
    FoundationPiles foundations = _foundationPiles;
    const auto pileOf = [&](std::uint8_t code, int card)
    {
        return code < CELL         ? _columnPile[code]
               : code < FOUNDATION ? _cellPile[static_cast<std::size_t>(code - CELL)]
                                   : foundations.PileFor(Suit(card));
    };
    std::vector<Model::SolverMove> moves;
    moves.reserve(_record.size());
    // Read oldest first, so that aces claim their piles in the order they were played.
    for (const Step& step : _record)
    {
        const int from = pileOf(step.From, step.Card);
        moves.push_back({from, pileOf(step.To, step.Card), step.Count, step.Card});
    }
    return moves;
}

} // namespace Kerrowan::Controller
