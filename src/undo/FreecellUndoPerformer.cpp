#include "undo/FreecellUndoPerformer.h"

#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

TableShape FreecellUndoPerformer::Shape(const FreecellUndoData& data, const FreecellCardLogic& logic) const
{
    // The stock is not one of FreeCell's piles; the free cells in play are, as many as the saved game had.
    const int piles =
        static_cast<int>(logic.AceDeckArray.size() + logic.BottomDeckArray.size()) + static_cast<int>(data.AmountType);
    return {Public::FREECELL_CARD_NUMS, piles, 4};
}

void FreecellUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    // The snapshot restores the cards but not their tint.
    if (!removeOnlyState)
    {
        RecolourPiles();
    }
}

std::string FreecellUndoPerformer::LastGameKey() const
{
    return "FreecellLastGame";
}

void FreecellUndoPerformer::WriteSettings(FreecellUndoData& data, const FreecellCardLogic& logic)
{
    data.AmountType = logic.CurrentFreecellAmountType;
    data.Difficulty = logic.CurrentDifficultyType;
}

void FreecellUndoPerformer::ApplySettings(const FreecellUndoData& data, FreecellCardLogic& logic)
{
    // Before the snapshot is laid out: its pile numbers name the free cells of the saved game.
    logic.SetFreecellAmountImmediately(data.AmountType);
    logic.SetFreecellDifficultyImmediately(data.Difficulty);
    logic.InitFreecellToggles();
}

void FreecellUndoPerformer::AfterRestore(FreecellCardLogic&)
{
    RecolourPiles();
}

} // namespace Kerrowan::Controller
