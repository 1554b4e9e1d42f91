/*
 * Supplies what the shared save and load code needs for Klondike: the storage key, the draw rule
 * in both directions, and the table a stored game is checked against.
 */
#include "undo/KlondikeUndoPerformer.h"

#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

TableShape KlondikeUndoPerformer::Shape(const KlondikeUndoData&, const KlondikeCardLogic& logic) const
{
    // Waste and stock count as piles only when wired.
    return {Public::KLONDIKE_CARD_NUMS, CommonPiles(logic), 4};
}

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
