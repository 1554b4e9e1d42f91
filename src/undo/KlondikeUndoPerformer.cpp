#include "undo/KlondikeUndoPerformer.h"

namespace Kerrowan::Controller
{

std::string KlondikeUndoPerformer::LastGameKey() const
{
    return "KlondikeLastGame";
}

void KlondikeUndoPerformer::WriteSettings(KlondikeUndoData& data, const KlondikeCardLogic& logic)
{
    data.Rule = logic.CurrentRule;
}

void KlondikeUndoPerformer::ApplySettings(const KlondikeUndoData& data, KlondikeCardLogic& logic)
{
    logic.SetRuleImmediately(data.Rule);
}

} // namespace Kerrowan::Controller
