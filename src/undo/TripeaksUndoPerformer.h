#pragma once

#include "undo/SavedGamePerformer.h"
#include "undo/TripeaksUndoData.h"
#include "variants/tripeaks/TripeaksCardLogic.h"

#include <memory>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

class TripeaksLayoutContainer;

// The TriPeaks undo stack and saved game ("TripeaksLastGame"): every card record keeps its slot id and the saved
// game keeps the layout in play, so a restore puts each card back into its slot of that layout.
// A saved game that cannot be read, or whose layout no longer exists, counts as no saved game.
class TripeaksUndoPerformer : public SavedGamePerformer<TripeaksUndoData, TripeaksCardLogic>
{
public:
    std::shared_ptr<TripeaksLayoutContainer> LayoutContainer; // set in the scene; the rules engine's container

protected:
    std::string LastGameKey() const override;

public:
    void Initialize() override;
    void Undo(bool removeOnlyState) override;

protected:
    void UndoProcess() override;
    void RestoreCard(Card& card, const AnyCardRecord& record) override;

public:
    void AddUndoState(const std::vector<Deck*>& allDeckArray, bool isTemp) override;

protected:
    void WriteSettings(TripeaksUndoData& data, const TripeaksCardLogic& logic) override;
    TableShape Shape(const TripeaksUndoData& data, const TripeaksCardLogic& logic) const override;
    // Before the restore, so that its slot lookups use the saved layout, active or not.
    void ApplySettings(const TripeaksUndoData& data, TripeaksCardLogic& logic) override;
    bool CanRestore(const TripeaksUndoData& data, std::string& reason) const override;
};

} // namespace Kerrowan::Controller
