/*
 * Ties the shared undo and saved-game steps to a TriPeaks table. On an undo the base class empties
 * the piles and calls UndoProcess, which runs the shared restore loop; that loop hands each card
 * to RestoreCard, where a stored slot id becomes a position in the current layout. A saved game
 * carries the layout id, which CanRestore checks and ApplySettings makes current, so slots can be
 * found only when LayoutContainer is set.
 */
#include "undo/TripeaksUndoPerformer.h"

#include "table/Public.h"

#include "platform/storage/Debug.h"
#include "table/Deck.h"
#include "undo/TripeaksCardRecord.h"
#include "undo/TripeaksUndoStates.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;

TableShape TripeaksUndoPerformer::Shape(const TripeaksUndoData&, const TripeaksCardLogic& logic) const
{
    // The extra pile is the layout pile, counted only when the table has one.
    return {Public::TRIPEAKS_CARD_NUMS, CommonPiles(logic) + (logic.TripeaksDeck ? 1 : 0), 4};
}

std::string TripeaksUndoPerformer::LastGameKey() const
{
    return "TripeaksLastGame";
}

void TripeaksUndoPerformer::Initialize()
{
    // The serializer reads the TriPeaks record classes from its fixed table; nothing to prepare.
}

void TripeaksUndoPerformer::Undo(bool removeOnlyState)
{
    UndoPerformer::Undo(removeOnlyState);
    if (!removeOnlyState)
    {
        // Waits for the base restore, since the tint follows the draggable marks which that
        // restore writes back.
        RecolourPiles();
    }
}

void TripeaksUndoPerformer::UndoProcess()
{
    const UndoData& data = StatesData();
    TripeaksCardLogic* logic = Logic();
    if (data.States.empty() || logic == nullptr || !logic->PackDeck)
    {
        return;
    }
    if (!LayoutContainer || LayoutContainer->CurrentLayout == nullptr)
    {
        // Logged but not fatal: the cards still return to their piles, each with a default slot
        // info.
        Platform::Debug::LogError("TripeaksUndoPerformer: no layout in play; restored cards lie in no slot");
    }
    if (!RestoreNewestSnapshot())
    {
        return;
    }
    // The layout pile was laid out before the waste came back, with the old waste set: lay it out again.
    logic->UpdateIdsInWasteDeck();
    if (Deck* layoutPile = logic->TripeaksDeck.Get())
    {
        layoutPile->UpdateCardsPosition(false);
    }
}

void TripeaksUndoPerformer::RestoreCard(Card& card, const AnyCardRecord& record)
{
    auto* tripeaks = dynamic_cast<TripeaksCard*>(&card);
    if (tripeaks == nullptr)
    {
        return;
    }
    const Model::TripeaksLayoutData* layout = LayoutContainer ? LayoutContainer->CurrentLayout : nullptr;
    const auto* slotRecord = record.As<TripeaksCardRecord>();
    // Slot 0 is used when the record is of the plain class and so carries no slot id.
    const int infoId = slotRecord != nullptr ? slotRecord->InfoId : 0;
    tripeaks->Info = layout != nullptr ? layout->GetInfoById(infoId) : Model::TripeaksCardPositionInfo();
}

void TripeaksUndoPerformer::AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp)
{
    TypedStatesData().States.emplace_back(TripeaksUndoStates(allDeckArray, isTemp));
}

void TripeaksUndoPerformer::WriteSettings(TripeaksUndoData& data, const TripeaksCardLogic& /*logic*/)
{
    const Model::TripeaksLayoutData* layout = LayoutContainer ? LayoutContainer->CurrentLayout : nullptr;
    // With no layout in play 0 is written, and CanRestore later accepts that only if the container
    // has a layout 0.
    data.LayoutId = layout != nullptr ? layout->LayoutId : 0;
}

void TripeaksUndoPerformer::ApplySettings(const TripeaksUndoData& data, TripeaksCardLogic& /*logic*/)
{
    if (LayoutContainer)
    {
        LayoutContainer->SetCurrentLayout(data.LayoutId);
    }
}

bool TripeaksUndoPerformer::CanRestore(const TripeaksUndoData& data, std::string& reason) const
{
    if (LayoutContainer && LayoutContainer->HasLayout(data.LayoutId))
    {
        return true;
    }
    reason = "is on layout " + std::to_string(data.LayoutId) + ", which no longer exists";
    return false;
}

} // namespace Kerrowan::Controller
