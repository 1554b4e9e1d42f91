#pragma once

#include "solver/FoundationPiles.h"
#include "solver/HashedColumn.h"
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

// A Klondike table the search changes and changes back, every card known (the face-down ones too). The waste and
// the stock are kept as one row in dealing order, the waste's cards first, with the number that lie on the waste:
// a stock tap moves that mark on (or back to the start, recycling), playing a waste card takes it out of the row.
// A search move plays one card of the row after the taps that bring it to the top of the waste, so the search
// never wanders through taps alone; the solution lists the taps one by one, as the player makes them.
class KlondikePosition
{
public:
    static constexpr int MAX_COLUMNS = 10;
    static constexpr int MAX_HEIGHT = 32;
    static constexpr int TALON_SIZE = 52;

    struct Move
    {
        std::uint8_t From = 0; // pile code: columns from 0, the talon, foundations (by suit) from FOUNDATION
        std::uint8_t To = 0;
        std::uint8_t Count = 1; // cards of a column run
        std::uint8_t Waste = 0; // from the talon: the waste's size when the card is on top of it
    };

    // The moves with a purpose are all but those that only shuffle the table: a run taken off a card it fits on
    // (unless that card can go home then) and a card taken back from its foundation.
    using MoveSet = Model::Enum::SearchMoves;

    // How the estimate weighs the cards still out, those face down and those in the row.
    struct Weights
    {
        int CardsOut = 2;
        int FaceDown = 5;
        int Talon = 1;
    };

    using Phase = SearchPhase<Weights>;

    explicit KlondikePosition(const Model::SolverTable& table);

    const std::string& Problem() const { return _problem; }
    void Begin();
    void Use(const Phase& phase)
    {
        _moveSet = phase.Moves;
        _weights = phase.Weighing;
    }

    // --- What the searches ask ---
    void Moves(std::vector<Move>& out) const;
    int Do(const Move& move);
    void Undo(int steps);
    bool IsWon() const { return _foundations.Cards() == DECK; }
    Model::StateKey Key() const;
    int Estimate() const;
    // The estimate of the table a move leads to, reckoned without playing it.
    void PrepareScores() {}
    int Score(const Move& move) const;
    std::vector<Model::SolverMove> Solution() const;

private:
    static constexpr int DECK = 52;
    static constexpr int SUITS = 4;
    static constexpr std::uint8_t TALON = 16;
    static constexpr std::uint8_t FOUNDATION = 32;

    // One game move in the record, with what undoing it needs.
    struct Step
    {
        std::uint8_t From;
        std::uint8_t To;    // for a stock tap: TALON
        std::uint8_t Count; // 0 for a stock tap
        std::uint8_t Card;
        std::uint8_t Turned; // a face-down card came up under a column move
        std::uint8_t Waste;  // the waste's size before a tap or before a waste card left
    };

    using Column = HashedColumn<MAX_HEIGHT>;

    void Read(const Model::SolverTable& table);
    void PushColumn(int column, std::uint8_t card);
    std::uint8_t PopColumn(int column);
    void TurnDown(int column, int down);
    void Tap();
    void MoveCards(std::uint8_t from, std::uint8_t to, int count);
    std::uint8_t Take(std::uint8_t from); // the top card of a column or a foundation
    void Put(std::uint8_t to, std::uint8_t card);
    void PlayFromTalon(std::uint8_t to); // the waste's top card
    void Play(std::uint8_t from, std::uint8_t to, int count);
    void Revert(const Step& step);
    int AutoPlay();
    bool IsSafeToFoundation(int card) const;
    bool FitsFoundation(int card) const;
    bool FitsColumn(int card, int column) const;
    int RunStart(const Column& column) const;
    int Weigh(int out, int faceDown, int talon) const;

    std::array<Column, MAX_COLUMNS> _columns{};
    std::array<std::uint8_t, TALON_SIZE> _talon{};
    int _talonSize = 0;
    int _waste = 0; // how many talon cards lie on the waste
    SuitFoundations _foundations;
    int _columnCount = 0;
    int _faceDown = 0;
    int _drawCount = 1;
    MoveSet _moveSet = MoveSet::Every;
    Weights _weights;
    std::vector<Step> _record;

    std::array<int, MAX_COLUMNS> _columnPile{};
    int _wastePile = -1;
    int _stockPile = -1;
    FoundationPiles _foundationPiles;
    std::string _problem;
};

} // namespace Kerrowan::Controller
