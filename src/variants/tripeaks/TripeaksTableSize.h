#pragma once

namespace Kerrowan::Model::Config
{

// The frame slot positions are measured in: the layout area of the TriPeaks table (slot positions are anchored at
// its centre) and the card drawn in each slot, in table UI units. The table and the layout editor share it, so a
// layout placed in the editor lies where the game deals it.
struct TripeaksTableSize
{
    static constexpr float CARD_WIDTH = 104;
    static constexpr float CARD_HEIGHT = 146;
    static constexpr float LAYOUT_WIDTH = 1060;
    static constexpr float LAYOUT_HEIGHT = 700;
};

} // namespace Kerrowan::Model::Config
