#pragma once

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

// A TriPeaks table the search changes and changes back: which layout slots still hold their card, how far the
// stock has been turned and the rank on top of the waste (suits play no part). That is the whole table, so the
// key is exact.
class TripeaksPosition
{
public:
    static constexpr int MAX_SLOTS = 64;

    struct Move
    {
        std::uint8_t Slot = 0; // index of the slot whose card goes to the waste, or STOCK for a tap
    };

    static constexpr std::uint8_t STOCK = 0xFF;

    // One search over every move: TriPeaks tables are few enough.
    struct Phase
    {
        std::uint64_t States;
        bool Proves;
    };

    explicit TripeaksPosition(const Model::SolverTable& table);

    const std::string& Problem() const { return _problem; }
    void Begin() {}
    void Use(const Phase&) {}

    // --- What the searches ask ---
    void Moves(std::vector<Move>& out) const;
    int Do(const Move& move);
    void Undo(int steps);
    bool IsWon() const { return _present == 0; }
    Model::StateKey Key() const;
    int Estimate() const;
    std::vector<Model::SolverMove> Solution() const;

private:
    struct Step
    {
        std::uint8_t Slot;
        std::uint8_t WasteTop; // the card on the waste before the move, NO_CARD for none
    };

    static constexpr std::uint8_t NO_CARD = 0xFF;

    void Read(const Model::SolverTable& table);
    bool IsOpen(int slot) const { return (_coveredBy[static_cast<std::size_t>(slot)] & _present) == 0; }
    bool FitsWaste(int card) const;

    int _slots = 0;
    std::array<std::uint8_t, MAX_SLOTS> _card{};       // the card each slot was dealt
    std::array<std::uint64_t, MAX_SLOTS> _coveredBy{}; // the slots that cover each slot
    std::array<int, MAX_SLOTS> _slotId{};
    std::uint64_t _present = 0;       // slots that still hold their card
    std::uint64_t _neverOpen = 0;     // slots covered by an id no slot has: the game never opens them
    std::vector<std::uint8_t> _stock; // bottom to top, as dealt
    int _stockLeft = 0;               // cards not yet turned
    std::uint8_t _wasteTop = NO_CARD;
    std::vector<Step> _record;

    int _layoutPile = -1;
    int _wastePile = -1;
    int _stockPile = -1;
    std::string _problem;
};

} // namespace Kerrowan::Controller
