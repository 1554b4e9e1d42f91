#pragma once

#include "solver/SolverTable.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kerrowan::Controller
{

// The table each game deals from a CardNumberArray (entry i on card object i, the last entry dealt first), pile
// for pile as the variant's InitDeckCards lays it, in the game's pile order.
class SolverDeals
{
public:
    // Foundations 0..3, columns 4..11, the free cells in play, then the (empty) dealing stock.
    static Model::SolverTable Freecell(const std::vector<int>& cardNums, int freeCells);
    // Foundations 0..3, columns 4..10, waste 11, stock 12.
    static Model::SolverTable Klondike(const std::vector<int>& cardNums, int drawCount);
    // Foundations 0..7, columns 8..17, stock 18.
    static Model::SolverTable Spider(const std::vector<int>& cardNums, int suits);
    // The layout pile, the waste, the stock; `slots` are the layout's slots in deal order.
    static Model::SolverTable Tripeaks(const std::vector<int>& cardNums, const std::vector<Model::SolverSlot>& slots);
    // The game's deal `number`, as the game deals it by number: `rule` is the free cells, the draw or the suits;
    // `slots` the TriPeaks layout's.
    static Model::SolverTable Numbered(Model::Enum::SolverGame game, std::uint32_t number, int rule,
                                       const std::vector<Model::SolverSlot>& slots = {});

    // A layout's slots as a solver reads them, from the game's slot list (a list of objects with an `Id` and an
    // `OverlapsId` pointer to the covering ids, null for none).
    template <class TSlotList> static std::vector<Model::SolverSlot> Slots(const TSlotList& slots)
    {
        std::vector<Model::SolverSlot> result;
        for (const auto& slot : slots)
        {
            Model::SolverSlot solverSlot{slot.Id, {}};
            if (slot.OverlapsId)
            {
                solverSlot.CoveredBy.assign(slot.OverlapsId->begin(), slot.OverlapsId->end());
            }
            result.push_back(std::move(solverSlot));
        }
        return result;
    }
};

} // namespace Kerrowan::Controller
