#pragma once

#include "solver/FoundationPiles.h"
#include "solver/SearchPhase.h"
#include "solver/SolverMove.h"
#include "solver/SolverTable.h"
#include "solver/StateKey.h"
#include "solver/SuitFoundations.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// A FreeCell table the search changes and changes back: the columns, the free cells in play and one foundation per
// suit. Runs move as far as the free cells and empty columns allow: (F + 1) × 2^E cards onto a card,
// (F + 1) × 2^(E − 1) into an empty column. A card no other card can ever need goes home by itself; the game does
// not do that, so the solution lists those moves too.
class FreecellPosition
{
public:
    static constexpr int MAX_COLUMNS = 10;
    static constexpr int MAX_CELLS = 8;
    static constexpr int MAX_HEIGHT = 32;

    // One game move, or a few with one purpose: first `Junk` cards from the top of `From` into free cells, then
    // `Count` cards from `From` onto `To` (no more when To is NO_PILE).
    struct Move
    {
        std::uint8_t From = 0; // pile code: columns from 0, free cells from CELL, foundations (by suit) from FOUNDATION
        std::uint8_t To = 0;
        std::uint8_t Count = 1;
        std::uint8_t Junk = 0;
    };

    // A move with a purpose: a card goes home or onto a card of the other colour one rank higher, perhaps once the
    // cards above it went to free cells.
    using MoveSet = Model::Enum::SearchMoves;

    // How the estimate of a table weighs what it counts (see Estimate).
    struct Weights
    {
        int CardsOut = 3;
        int Blocked = 0;
        int Buried = 1;
        int CellsUsed = 3;
        int EmptyColumns = 1;
        int Misplaced = 2;
    };

    using Phase = SearchPhase<Weights>;

    // Reads the table; on a fault Problem() says what is wrong and the position must not be searched.
    explicit FreecellPosition(const Model::SolverTable& table);

    const std::string& Problem() const { return _problem; }
    // Plays the cards that go home by themselves: the table the searches start from.
    void Begin();
    void Use(const Phase& phase);

    // --- What the searches ask ---
    void Moves(std::vector<Move>& out) const;
    int Do(const Move& move);
    void Undo(int steps);
    bool IsWon() const { return _foundations.Cards() == DECK; }
    Model::StateKey Key() const;
    int Estimate() const; // lower is closer to a win
    // The estimate of the table a move leads to, reckoned without playing it (cards that would go home by
    // themselves after it are guessed at). PrepareScores first, for the table as it is.
    void PrepareScores();
    int Score(const Move& move) const;
    std::vector<Model::SolverMove> Solution() const;

private:
    static constexpr int DECK = 52;
    static constexpr int SUITS = 4;
    static constexpr std::uint8_t NO_CARD = 0xFF;
    static constexpr std::uint8_t CELL = 16;
    static constexpr std::uint8_t FOUNDATION = 32;
    static constexpr std::uint8_t NO_PILE = 0xFF;

    // One card moved from pile to pile: what the record of moves holds.
    struct Step
    {
        std::uint8_t From;
        std::uint8_t To;
        std::uint8_t Count;
        std::uint8_t Card; // the card picked up
    };

    struct Column
    {
        std::array<std::uint8_t, MAX_HEIGHT> Cards{};
        // Per place, for the cards from the bottom up to it: the run of the other colour one rank lower ending
        // there, how far the bottom cards form such a run, how many lie on a lower card.
        std::array<std::uint8_t, MAX_HEIGHT> Run{};
        std::array<std::uint8_t, MAX_HEIGHT> Ordered{};
        std::array<std::uint8_t, MAX_HEIGHT> Blocked{};
        std::array<std::uint8_t, MAX_HEIGHT> LowestRank{};
        std::uint64_t HashA = 0;
        std::uint64_t HashB = 0;
        int Height = 0;
    };

    // What the estimate counts, per column where it is the column's own.
    struct Counts
    {
        std::array<int, MAX_COLUMNS> Blocked{};
        std::array<int, MAX_COLUMNS> Misplaced{};
        std::array<std::uint8_t, MAX_COLUMNS> NextCards{}; // bit per suit: the suit's next card lies in the column
        std::array<int, SUITS> Buried{};
        int BlockedSum = 0;
        int MisplacedSum = 0;
        int BuriedSum = 0;
    };

    void Read(const Model::SolverTable& table);
    int Weigh(int base, int blocked, int misplaced, int buried) const;
    void Transfer(std::uint8_t from, std::uint8_t to, int count);
    void Play(std::uint8_t from, std::uint8_t to, int count); // Transfer, noted in the record
    void PushColumn(int column, std::uint8_t card);
    std::uint8_t PopColumn(int column);
    void PutCell(int cell, std::uint8_t card);
    std::uint8_t TakeCell(int cell);
    int AutoPlay();
    bool IsSafeToFoundation(int card) const;
    bool FitsFoundation(int card) const;
    bool IsTop(int card) const;
    int FirstEmptyCell() const;
    void EveryMove(std::vector<Move>& out) const;
    void PurposefulMoves(std::vector<Move>& out) const;
    int FirstEmptyColumn() const;

    std::array<Column, MAX_COLUMNS> _columns{};
    std::array<std::uint8_t, MAX_CELLS> _cells{};
    SuitFoundations _foundations;
    // Where each card lies: pile code and place.
    std::array<std::uint8_t, DECK> _pileOf{};
    std::array<std::uint8_t, DECK> _placeOf{};
    std::uint64_t _cellsA = 0;
    std::uint64_t _cellsB = 0;
    int _columnCount = 0;
    int _cellCount = 0;
    int _emptyCells = 0;
    int _emptyColumns = 0;
    MoveSet _moveSet = MoveSet::Every;
    Weights _weights;
    Counts _counts;
    std::vector<Step> _record; // every card moved since the start, by the search or by itself

    // Where each pile lives in the table, for the solution.
    std::array<int, MAX_COLUMNS> _columnPile{};
    std::array<int, MAX_CELLS> _cellPile{};
    FoundationPiles _foundationPiles;
    std::string _problem;
};

} // namespace Kerrowan::Controller
