#pragma once

#include "undo/KlondikeUndoData.h"
#include "undo/SavedGamePerformer.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <string>

namespace Kerrowan::Controller
{

// The Klondike undo stack and saved game ("KlondikeLastGame"), which also keeps the draw rule.
class KlondikeUndoPerformer : public SavedGamePerformer<KlondikeUndoData, KlondikeCardLogic>
{
protected:
    std::string LastGameKey() const override;
    void WriteSettings(KlondikeUndoData& data, const KlondikeCardLogic& logic) override;
    TableShape Shape(const KlondikeUndoData& data, const KlondikeCardLogic& logic) const override;
    void ApplySettings(const KlondikeUndoData& data, KlondikeCardLogic& logic) override;
};

} // namespace Kerrowan::Controller
