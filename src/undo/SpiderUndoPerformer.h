#pragma once

#include "undo/SavedGamePerformer.h"
#include "undo/SpiderUndoData.h"
#include "variants/spider/SpiderCardLogic.h"

#include <string>

namespace Kerrowan::Controller
{

// The Spider undo stack and saved game ("SpiderLastGame"), which also keeps the suit count. An undo recolours
// every pile so the draggable tint matches the table put back.
class SpiderUndoPerformer : public SavedGamePerformer<SpiderUndoData, SpiderCardLogic>
{
public:
    void Undo(bool removeOnlyState) override;

protected:
    std::string LastGameKey() const override;
    void WriteSettings(SpiderUndoData& data, const SpiderCardLogic& logic) override;
    TableShape Shape(const SpiderUndoData& data, const SpiderCardLogic& logic) const override;
    void ApplySettings(const SpiderUndoData& data, SpiderCardLogic& logic) override;
};

} // namespace Kerrowan::Controller
