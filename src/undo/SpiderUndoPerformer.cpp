#include "undo/SpiderUndoPerformer.h"

namespace Kerrowan::Controller
{

void SpiderUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    if (!removeOnlyState)
    {
        RecolourPiles();
    }
}

std::string SpiderUndoPerformer::LastGameKey() const
{
    return "SpiderLastGame";
}

void SpiderUndoPerformer::WriteSettings(SpiderUndoData& data, const SpiderCardLogic& logic)
{
    data.SuitsType = logic.CurrentSpiderSuitsType;
}

void SpiderUndoPerformer::ApplySettings(const SpiderUndoData& data, SpiderCardLogic& logic)
{
    logic.SetSuitsImmediately(data.SuitsType);
}

} // namespace Kerrowan::Controller
