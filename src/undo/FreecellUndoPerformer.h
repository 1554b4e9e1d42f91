#pragma once

#include "undo/FreecellUndoData.h"
#include "undo/SavedGamePerformer.h"
#include "variants/freecell/FreecellCardLogic.h"

#include <string>

namespace Kerrowan::Controller
{

// The FreeCell undo stack and saved game ("FreecellLastGame"), which also keeps the number of free cells and the
// deal's difficulty. The pile list is rebuilt with the saved number of free cells before the snapshot is laid out,
// so a game saved with four cells keeps every card under a one-cell setting. An undo recolours every pile.
class FreecellUndoPerformer : public SavedGamePerformer<FreecellUndoData, FreecellCardLogic>
{
public:
    void Undo(bool removeOnlyState) override;

protected:
    std::string LastGameKey() const override;
    void WriteSettings(FreecellUndoData& data, const FreecellCardLogic& logic) override;
    TableShape Shape(const FreecellUndoData& data, const FreecellCardLogic& logic) const override;
    void ApplySettings(const FreecellUndoData& data, FreecellCardLogic& logic) override;
    void AfterRestore(FreecellCardLogic& logic) override;
};

} // namespace Kerrowan::Controller
