#pragma once

#include "solver/HashedColumn.h"
#include "solver/SearchMoves.h"
#include "solver/SolverMove.h"
#include "solver/SolverTable.h"
#include "solver/StateKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// A Spider table the search changes and changes back, every card known. Cards are told apart only by suit and
// rank, so tables that differ only in which of two equal cards lies where are one table. A run of one suit from
// king to ace leaves its column by itself, as in the game, and is no move of the solution.
class SpiderPosition
{
public:
    static constexpr int COLUMNS = 10;
    static constexpr int MAX_HEIGHT = 104;

    struct Move
    {
        std::uint8_t From = 0; // a column, or DEAL for a row from the stock
        std::uint8_t To = 0;
        std::uint8_t Count = 0;
    };

    // The moves with a purpose are the runs that leave a card they do not build on by suit: onto a card of their
    // own suit, off a face-down card, into an empty column.
    using MoveSet = Model::Enum::SearchMoves;

    struct Phase
    {
        MoveSet Moves;
        std::uint64_t States; // this phase's share of the budget; 0 for all that is left
        bool Proves;          // tries every move: running dry proves there is no win
    };

    explicit SpiderPosition(const Model::SolverTable& table);

    const std::string& Problem() const { return _problem; }
    void Begin() {}
    void Use(const Phase& phase) { _moveSet = phase.Moves; }

    // --- What the searches ask ---
    void Moves(std::vector<Move>& out) const;
    int Do(const Move& move);
    void Undo(int steps);
    bool IsWon() const { return _completed == RUNS; }
    Model::StateKey Key() const;
    int Estimate() const;
    std::vector<Model::SolverMove> Solution() const;

    static constexpr std::uint8_t DEAL = 0xFF;

private:
    static constexpr int DECK = 104;
    static constexpr int RUNS = 8;
    static constexpr int RUN_LENGTH = 13;

    struct Step
    {
        std::uint8_t From;
        std::uint8_t To;
        std::uint8_t Count;
        std::uint8_t Card;
        std::uint8_t TurnedFrom; // the source's new top card came up
        std::uint16_t Completed; // columns a finished run left (bit per column)
        std::uint16_t Turned;    // columns whose top came up after that
    };

    using Column = HashedColumn<MAX_HEIGHT>; // card numbers, hashed by suit and rank

    void Read(const Model::SolverTable& table);
    int Code(int card) const { return _code[static_cast<std::size_t>(card)]; } // suit × 13 + rank − 1
    void PushColumn(int column, std::uint8_t card);
    std::uint8_t PopColumn(int column);
    void TurnDown(int column, int down);
    bool TurnUpTop(int column);
    bool Complete(int column);                 // takes a finished run off the column's top
    void Uncomplete(int column);               // puts the last finished run back
    int RunLength(const Column& column) const; // the top run of one suit the game lets the player lift
    int Breaks(const Column& column) const;

    std::array<Column, COLUMNS> _columns{};
    std::array<std::uint8_t, DECK> _code{};
    std::vector<std::uint8_t> _stock; // bottom to top
    std::vector<std::uint8_t> _home;  // the finished runs, 13 cards each, in the order they left
    int _completed = 0;
    int _faceDown = 0;
    MoveSet _moveSet = MoveSet::Every;
    std::vector<Step> _record;

    std::array<int, COLUMNS> _columnPile{};
    int _stockPile = -1;
    std::string _problem;
};

} // namespace Kerrowan::Controller
