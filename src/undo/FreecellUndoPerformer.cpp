#include "undo/FreecellUndoPerformer.h"

namespace Kerrowan::Controller
{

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
