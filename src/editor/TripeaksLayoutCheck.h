#pragma once

#include "variants/tripeaks/TripeaksLayoutData.h"

#include <string>
#include <vector>

namespace Kerrowan
{

// What the TriPeaks table needs of a layout before the editor lets it reach the game.
class TripeaksLayoutCheck
{
public:
    // Why the table could not deal the layout as it stands (too many slots, ids that are not unique or below 1,
    // cover lists naming slots that are not one layer nearer the front); empty when it can.
    static std::string Fault(const Model::TripeaksLayoutData& layout);
    // Ids of the slots whose card would reach past the table's layout area.
    static std::vector<int> SlotsOutsideArea(const Model::TripeaksLayoutData& layout);
};

} // namespace Kerrowan
