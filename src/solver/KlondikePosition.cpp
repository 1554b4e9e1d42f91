/*
 * Holds a Klondike table that a search changes move by move and takes back again. Read fills the
 * columns, the foundations and one row of cards for waste and stock together; Begin then sends
 * home what can go by itself. Moves lists what can be played, and Do plays one move with its taps
 * and automatic follow-ups, returning the number of recorded steps that Undo needs. The shared
 * _record ties these together: Undo reads it from the end, Solution from the start. Key, Estimate
 * and Score judge the table, Score without playing the move.
 */
#include "solver/KlondikePosition.h"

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

constexpr int WASTE_CODE = 61;  // marks the waste's size, where it matters (drawing three)
constexpr int TALON_PLACE = 32; // talon places follow the column places in the hash words
constexpr int BASE_ESTIMATE = 100;

constexpr int Suit(int card)
{
    return SolverCards::Suit(card);
}
constexpr int Rank(int card)
{
    return SolverCards::Rank(card);
}
constexpr bool Red(int card)
{
    return SolverCards::IsRed(Suit(card));
}

} // namespace

KlondikePosition::KlondikePosition(const Model::SolverTable& table)
{
    Read(table);
}

void KlondikePosition::Read(const Model::SolverTable& table)
{
    if (table.DrawCount != 1 && table.DrawCount != 3)
    {
        _problem = "Klondike turns one or three cards per stock tap, not " + std::to_string(table.DrawCount);
        return;
    }
    _drawCount = table.DrawCount;
    _problem = SolverTableCheck::EachCardOnce(table, DECK);
    const Model::SolverPile* waste = nullptr;
    const Model::SolverPile* stock = nullptr;
    // The loop ends at the first problem, so a table with a fault is left half read.
    for (std::size_t p = 0; p < table.Piles.size() && _problem.empty(); ++p)
    {
        const Model::SolverPile& pile = table.Piles[p];
        const int index = static_cast<int>(p);
        switch (pile.Type)
        {
        case SolverPileType::Column:
        {
            int down = 0;
            _problem = SolverTableCheck::Column(pile, down);
            // This test comes before the first write at _columnCount and before the pushes, which
            // check no bounds themselves.
            if (_columnCount == MAX_COLUMNS || static_cast<int>(pile.Cards.size()) > MAX_HEIGHT)
            {
                _problem = "too many columns, or a column too long";
            }
            if (!_problem.empty())
            {
                return;
            }
            _columnPile[static_cast<std::size_t>(_columnCount)] = index;
            for (const Model::SolverCard& card : pile.Cards)
            {
                PushColumn(_columnCount, static_cast<std::uint8_t>(card.Number));
            }
            // The cards are pushed as if face up; TurnDown then sets the face-down count, which
            // enters both the column's hash and the table's total.
            TurnDown(_columnCount, down);
            ++_columnCount;
            break;
        }
        case SolverPileType::Foundation:
        {
            int suit = -1;
            _problem = _foundationPiles.Read(pile, index, suit);
            if (suit < 0 || !_problem.empty())
            {
                break;
            }
            _foundations.Read(suit, static_cast<int>(pile.Cards.size()));
            break;
        }
        case SolverPileType::Waste:
            waste = &pile;
            _wastePile = index;
            break;
        case SolverPileType::Stock:
            stock = &pile;
            _stockPile = index;
            break;
        default:
            // Piles of other types are accepted as long as they are empty.
            if (!pile.Cards.empty())
            {
                _problem = "Klondike holds cards only in columns, foundations, the waste and the stock";
            }
            break;
        }
    }
    if (!_problem.empty())
    {
        return;
    }
    if (_columnCount == 0 || _foundationPiles.Count() != SUITS || waste == nullptr || stock == nullptr)
    {
        _problem = "Klondike needs columns, four foundations, a waste and a stock";
        return;
    }
    // The row in dealing order: the waste bottom to top, then the stock top to bottom.
    for (const Model::SolverCard& card : waste->Cards)
    {
        _talon[static_cast<std::size_t>(_talonSize++)] = static_cast<std::uint8_t>(card.Number);
    }
    // From here on _waste splits the row: the waste's top card is at _waste - 1, the next stock
    // card at _waste. With 5 waste cards and 19 in the stock, the waste has places 0 to 4 and the
    // stock 5 to 23.
    _waste = _talonSize;
    for (auto card = stock->Cards.rbegin(); card != stock->Cards.rend(); ++card)
    {
        _talon[static_cast<std::size_t>(_talonSize++)] = static_cast<std::uint8_t>(card->Number);
    }
}

void KlondikePosition::Begin()
{
    // These steps stay in _record below those of the search, so Undo with the counts from Do does
    // not reach them, and Solution lists them first.
    AutoPlay();
}

void KlondikePosition::PushColumn(int index, std::uint8_t card)
{
    // The card number is its own hash code; PopColumn must pass the same number for the card's
    // hash to cancel out.
    _columns[static_cast<std::size_t>(index)].Push(card, card);
}

std::uint8_t KlondikePosition::PopColumn(int index)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    return column.Pop(column.Top());
}

void KlondikePosition::TurnDown(int index, int down)
{
    Column& column = _columns[static_cast<std::size_t>(index)];
    // _faceDown is the sum of Down over the columns, kept up by differences: going from 4 to 3
    // adds -1. This must happen before SetDown overwrites column.Down.
    _faceDown += down - column.Down;
    column.SetDown(down);
}

bool KlondikePosition::FitsFoundation(int card) const
{
    return _foundations.Fits(Suit(card), Rank(card));
}

bool KlondikePosition::FitsColumn(int card, int index) const
{
    const Column& column = _columns[static_cast<std::size_t>(index)];
    if (column.Height == 0)
    {
        return Rank(card) == SolverCards::KING;
    }
    const int top = column.Cards[static_cast<std::size_t>(column.Height - 1)];
    return Rank(card) + 1 == Rank(top) && Red(card) != Red(top);
}

// A card no other card will ever need to lie on: the two that could (the other colour, one rank lower) are home,
// and so are the cards of this colour that could lie on those, should they be taken back from their foundation.
bool KlondikePosition::IsSafeToFoundation(int card) const
{
    const int rank = Rank(card);
    // Only an ace could lie on a two, and an ace can go home at once, so neither rank needs a
    // test.
    if (rank <= 2)
    {
        return true;
    }
    const int suit = Suit(card);
    // For a five, the other colour must stand at 4 or more and this colour at 3 or more.
    return _foundations.OtherColour(suit) >= rank - 1 && _foundations.SameColour(suit) >= rank - 2;
}

// The game's draggable run: face-up cards each one rank below the card under them.
int KlondikePosition::RunStart(const Column& column) const
{
    // Starts at the top card and never goes below column.Down, the first face-up place. Three
    // face-down cards under 10 5 4 give place 4, where the 5 lies. The column must hold a card.
    int start = column.Height - 1;
    while (start > column.Down && Rank(column.Cards[static_cast<std::size_t>(start - 1)]) ==
                                      Rank(column.Cards[static_cast<std::size_t>(start)]) + 1)
    {
        --start;
    }
    return start;
}

void KlondikePosition::Tap()
{
    // At the end of the row a tap only turns the waste back into stock and brings up no card. The
    // last draw may be short: drawing three from a row of 7, _waste goes 0, 3, 6, 7, 0.
    _waste = _waste == _talonSize ? 0 : std::min(_waste + _drawCount, _talonSize);
}

void KlondikePosition::MoveCards(std::uint8_t from, std::uint8_t to, int count)
{
    // Runs move only between columns; otherwise one card moves and count is ignored. Neither pile
    // may be TALON, since Take and Put would treat it as a foundation.
    if (from < TALON && to < TALON)
    {
        _columns[from].MoveRun(_columns[to], count, [](std::uint8_t card) { return card; });
        return;
    }
    Put(to, Take(from));
}

std::uint8_t KlondikePosition::Take(std::uint8_t from)
{
    if (from < TALON)
    {
        return PopColumn(from);
    }
    return _foundations.Take(from - FOUNDATION);
}

void KlondikePosition::Put(std::uint8_t to, std::uint8_t card)
{
    if (to < TALON)
    {
        PushColumn(to, card);
    }
    else
    {
        // Only the suit is passed on, so the card must already be known to fit.
        _foundations.Put(to - FOUNDATION);
    }
}

void KlondikePosition::Play(std::uint8_t from, std::uint8_t to, int count)
{
    Step step{from, to, static_cast<std::uint8_t>(count), 0, 0, 0};
    if (from < TALON)
    {
        const Column& source = _columns[from];
        // Read before the move, while the run is still there: its lowest card. With 7 cards and a
        // run of 3 that is place 4.
        step.Card = source.Cards[static_cast<std::size_t>(source.Height - count)];
    }
    else
    {
        const int suit = from - FOUNDATION;
        step.Card = static_cast<std::uint8_t>(SolverCards::Number(suit, _foundations.Height(suit)));
    }
    MoveCards(from, to, count);
    if (from < TALON)
    {
        const Column& source = _columns[from];
        // If only face-down cards are left, the top one is turned up. Turned records it, so that
        // Revert knows to turn it down again.
        if (source.Height > 0 && source.Down == source.Height)
        {
            TurnDown(from, source.Down - 1);
            step.Turned = 1;
        }
    }
    _record.push_back(step);
}

int KlondikePosition::AutoPlay()
{
    int steps = 0;
    bool moved = true;
    // Passes repeat until one finds nothing, because a card gone home can uncover another or make
    // one safe in a column already looked at. Each play adds one record entry, so steps equals the
    // entries added.
    while (moved)
    {
        moved = false;
        for (int c = 0; c < _columnCount; ++c)
        {
            const Column& column = _columns[static_cast<std::size_t>(c)];
            if (column.Height == 0)
            {
                continue;
            }
            const int card = column.Cards[static_cast<std::size_t>(column.Height - 1)];
            if (FitsFoundation(card) && IsSafeToFoundation(card))
            {
                Play(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(FOUNDATION + Suit(card)), 1);
                ++steps;
                moved = true;
            }
        }
        // Drawing three, taking a card out of the row changes which cards later taps bring up: only one by one is
        // the waste's top card always safe to play home.
        if (_drawCount == 1 && _waste > 0)
        {
            const int card = _talon[static_cast<std::size_t>(_waste - 1)];
            if (FitsFoundation(card) && IsSafeToFoundation(card))
            {
                PlayFromTalon(static_cast<std::uint8_t>(FOUNDATION + Suit(card)));
                ++steps;
                moved = true;
            }
        }
    }
    return steps;
}

void KlondikePosition::PlayFromTalon(std::uint8_t to)
{
    const int place = _waste - 1;
    const std::uint8_t card = _talon[static_cast<std::size_t>(place)];
    // Closes the gap by moving the later cards one place left. The waste shrinks with the row, so
    // the card below becomes its top and the stock keeps its order. Needs _waste above 0.
    std::copy(_talon.begin() + place + 1, _talon.begin() + _talonSize, _talon.begin() + place);
    --_talonSize;
    --_waste;
    Put(to, card);
    // The last value is the waste's size before the play, one more than the card's place; Revert
    // gets both from it.
    _record.push_back({TALON, to, 1, card, 0, static_cast<std::uint8_t>(place + 1)});
}

int KlondikePosition::Do(const Move& move)
{
    int steps = 0;
    if (move.From == TALON)
    {
        // Each tap records the waste's size before it. move.Waste must be a size the taps can
        // reach, as those from Moves are, or this loop would not end.
        while (_waste != move.Waste)
        {
            _record.push_back({TALON, TALON, 0, 0, 0, static_cast<std::uint8_t>(_waste)});
            Tap();
            ++steps;
        }
        PlayFromTalon(move.To);
    }
    else
    {
        Play(move.From, move.To, move.Count);
    }
    // One record entry each for the taps, the move itself and the cards that went home after it:
    // the number to give to Undo.
    return steps + 1 + AutoPlay();
}

void KlondikePosition::Revert(const Step& step)
{
    if (step.From == TALON)
    {
        if (step.To != TALON)
        {
            Take(step.To);
            const int place = step.Waste - 1;
            // Reopens the gap at the card's old place. The ranges overlap and the cards move
            // right, so the copy has to run from the end.
            std::copy_backward(_talon.begin() + place, _talon.begin() + _talonSize, _talon.begin() + _talonSize + 1);
            _talon[static_cast<std::size_t>(place)] = step.Card;
            ++_talonSize;
        }
        // For a tap this is the whole way back, as tapping leaves the row's cards where they are.
        _waste = step.Waste;
        return;
    }
    if (step.Turned != 0)
    {
        TurnDown(step.From, _columns[step.From].Down + 1);
    }
    // Going back is the same move with the piles swapped.
    MoveCards(step.To, step.From, step.Count);
}

void KlondikePosition::Undo(int steps)
{
    // Steps are taken back last first, since each Revert relies on the table its own step left.
    // steps must not exceed the record's size.
    for (int i = 0; i < steps; ++i)
    {
        Revert(_record.back());
        _record.pop_back();
    }
}

void KlondikePosition::Moves(std::vector<Move>& out) const
{
    int emptyColumn = -1;
    for (int c = 0; c < _columnCount && emptyColumn < 0; ++c)
    {
        emptyColumn = _columns[static_cast<std::size_t>(c)].Height == 0 ? c : -1;
    }
    // Onto a card, or a king into the first empty column (empty columns are all alike).
    const auto toColumns = [&](int from, int card, int count, int waste, bool wholeColumn)
    {
        // A king fits on no card, so it can only go to an empty column. One that already lies at
        // the bottom of its column stays, as the move would merely swap two columns.
        if (Rank(card) == SolverCards::KING)
        {
            if (emptyColumn >= 0 && !wholeColumn)
            {
                out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(emptyColumn),
                               static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(waste)});
            }
            return;
        }
        for (int d = 0; d < _columnCount; ++d)
        {
            if (d != from && _columns[static_cast<std::size_t>(d)].Height > 0 && FitsColumn(card, d))
            {
                out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(d),
                               static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(waste)});
            }
        }
    };
    for (int c = 0; c < _columnCount; ++c)
    {
        const Column& column = _columns[static_cast<std::size_t>(c)];
        if (column.Height == 0)
        {
            continue;
        }
        const int top = column.Cards[static_cast<std::size_t>(column.Height - 1)];
        // Offered whether or not the card is safe to play home; the search decides about those
        // AutoPlay leaves.
        if (FitsFoundation(top))
        {
            out.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(FOUNDATION + Suit(top)), 1, 0});
        }
        // Each i is the lowest card of a possible run: 9 8 7 gives runs of three, two and one. At
        // i == column.Down the purposeful filter does not apply, because the whole face-up part
        // leaves and a card is turned up or the column emptied.
        for (int i = RunStart(column); i < column.Height; ++i)
        {
            // A run lying on a card it fits on moves to that card's twin only to let the card go home.
            if (_moveSet == MoveSet::Purposeful && i > column.Down &&
                !FitsFoundation(column.Cards[static_cast<std::size_t>(i - 1)]))
            {
                continue;
            }
            toColumns(c, column.Cards[static_cast<std::size_t>(i)], column.Height - i, 0, i == 0);
        }
    }
    // Every card of the row the taps can bring to the top of the waste.
    std::array<bool, TALON_SIZE + 1> reached{};
    int at = _waste;
    // Enough taps to finish the current pass and make a full one from the start, which may stop at
    // other places. Drawing three from 7 cards with _waste at 1 visits 1, 4, 7, 0, 3, 6, 7; the
    // limit is 2 * (2 + 2) = 8 taps.
    const int limit = 2 * (_talonSize / _drawCount + 2);
    for (int taps = 0; taps <= limit && _talonSize > 0; ++taps)
    {
        if (at > 0 && !reached[static_cast<std::size_t>(at)])
        {
            reached[static_cast<std::size_t>(at)] = true;
            const int card = _talon[static_cast<std::size_t>(at - 1)];
            if (FitsFoundation(card))
            {
                out.push_back(
                    {TALON, static_cast<std::uint8_t>(FOUNDATION + Suit(card)), 1, static_cast<std::uint8_t>(at)});
            }
            toColumns(TALON, card, 1, at, false);
        }
        at = at == _talonSize ? 0 : std::min(at + _drawCount, _talonSize);
    }
    // A card taken back from its foundation, to hold a card of the other colour.
    for (int suit = 0; suit < SUITS && _moveSet == MoveSet::Every; ++suit)
    {
        const int home = _foundations.Height(suit);
        if (home > 0)
        {
            // A foundation's height is also the rank of its top card, the only one that can come
            // back.
            toColumns(FOUNDATION + suit, SolverCards::Number(suit, home), 1, 0, false);
        }
    }
}

Model::StateKey KlondikePosition::Key() const
{
    Model::StateKey key;
    // The foundations need no part in the key: a card in neither the columns nor the row is home,
    // so their heights follow.
    Zobrist::AddPiles(key, std::span<const Column>(_columns).first(static_cast<std::size_t>(_columnCount)));
    std::uint64_t talonA = 0;
    std::uint64_t talonB = 0;
    for (int i = 0; i < _talonSize; ++i)
    {
        // The place goes into the hash with the card, so the order of the row counts too.
        talonA ^= Zobrist::A(TALON_PLACE + i, _talon[static_cast<std::size_t>(i)]);
        talonB ^= Zobrist::B(TALON_PLACE + i, _talon[static_cast<std::size_t>(i)]);
    }
    // Turning one card at a time every card of the row can be reached from anywhere: where the waste stands
    // changes only how many taps a move takes, so tables that differ only there are one table.
    if (_drawCount != 1)
    {
        talonA ^= Zobrist::A(_waste, WASTE_CODE);
        talonB ^= Zobrist::B(_waste, WASTE_CODE);
    }
    key.A += Zobrist::Mix(talonA ^ 0x5bd1e995ull);
    key.B += Zobrist::Mix(talonB ^ 0x5bd1e995ull);
    return key;
}

// How far from a win: the cards still out, those face down above all, and those in the row.
int KlondikePosition::Estimate() const
{
    return Weigh(DECK - _foundations.Cards(), _faceDown, _talonSize);
}

int KlondikePosition::Weigh(int out, int faceDown, int talon) const
{
    // Estimate and Score both end here, so their results compare directly. With 30 cards out, 5
    // face down, 10 in the row and weights 2, 3 and 1, the result is 100 + 60 + 15 + 10 = 185.
    return BASE_ESTIMATE + _weights.CardsOut * out + _weights.FaceDown * faceDown + _weights.Talon * talon;
}

int KlondikePosition::Score(const Move& move) const
{
    int out = DECK - _foundations.Cards();
    int faceDown = _faceDown;
    int talon = _talonSize;
    if (move.From < TALON)
    {
        const Column& source = _columns[move.From];
        const int left = source.Height - move.Count;
        // The same condition as in Play, worked out before the move: 7 cards with 4 face down,
        // less a run of 3, leave 4, so one card will be turned up.
        if (left > 0 && left == source.Down)
        {
            --faceDown;
        }
    }
    else if (move.From == TALON)
    {
        --talon;
    }
    else
    {
        ++out;
    }
    if (move.To >= FOUNDATION)
    {
        --out;
    }
    // Neither the taps on the way nor the cards AutoPlay sends home afterwards are counted, so
    // this can differ from Estimate after Do.
    return Weigh(out, faceDown, talon);
}

std::vector<Model::SolverMove> KlondikePosition::Solution() const
{
    // Free is called on this copy during the replay, so the member stays as Read left it.
    FoundationPiles foundations = _foundationPiles;
    const auto pileOf = [&](std::uint8_t code) {
        return code < TALON ? _columnPile[code] : code == TALON ? _wastePile : foundations.PileFor(code - FOUNDATION);
    };
    std::vector<Model::SolverMove> moves;
    moves.reserve(_record.size());
    for (const Step& step : _record)
    {
        if (step.From == TALON && step.To == TALON)
        {
            // A tap is written with count 0 and card -1, whether it draws or turns the waste over.
            moves.push_back({_stockPile, _wastePile, 0, -1});
            continue;
        }
        const int from = pileOf(step.From);
        moves.push_back({from, pileOf(step.To), step.Count, step.Card});
        // With its ace gone the foundation is empty, so its pile is released, but only after this
        // step has looked it up.
        if (step.From >= FOUNDATION && Rank(step.Card) == 1)
        {
            foundations.Free(step.From - FOUNDATION);
        }
    }
    return moves;
}

} // namespace Kerrowan::Controller
