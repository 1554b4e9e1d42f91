/*
 * Gives the shared saved-game code its Spider parts: the key, the expected table shape, and the
 * suit setting copied from and to the card logic.
 */
#include "undo/SpiderUndoPerformer.h"

#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

TableShape SpiderUndoPerformer::Shape(const SpiderUndoData& data, const SpiderCardLogic& logic) const
{
    // Two decks: one suit repeated eight times, two suits four times or four suits twice.
    int suits = 4;
    // An enum value outside the three cases keeps the initial 4.
    switch (data.SuitsType)
    {
    case Kerrowan::Model::Enum::SpiderSuitsType::OneSuit:
        suits = 1;
        break;
    case Kerrowan::Model::Enum::SpiderSuitsType::TwoSuits:
        suits = 2;
        break;
    case Kerrowan::Model::Enum::SpiderSuitsType::FourSuits:
        suits = 4;
        break;
    }
    return {Public::SPIDER_CARD_NUMS, CommonPiles(logic), suits};
}

void SpiderUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    // Recolouring must follow the base undo, as it works on the table that undo put back; with
    // removeOnlyState it is skipped.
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
