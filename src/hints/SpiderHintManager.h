#pragma once

#include "hints/HintManager.h"
#include "hints/RotatingHintSelection.h"

namespace Kerrowan::Controller
{

// Spider moves of cards (with the runs above them) between columns. Moves into empty columns and sideways moves
// between equal ranks are hints only, never auto-complete moves, so auto-complete cannot shuttle a run back and
// forth. A card tapped again travels on to a column it has not left yet.
class SpiderHintManager : public HintManager
{
public:
    const RotatingHintSelection& LastHintCard() const { return _lastHintCard; }

protected:
    Platform::Routine HintTranslate(HintData data) override;
    void GenerateHints(bool isAutoComplete) override;

private:
    RotatingHintSelection _lastHintCard;
};

} // namespace Kerrowan::Controller
