#pragma once

#include "hints/HintManager.h"
#include "hints/RotatingHintSelection.h"

namespace Kerrowan::Controller
{

// TriPeaks moves: every uncovered layout card the waste takes now. Nothing is ever offered to auto-complete, and
// turning a stock card is never a hint.
class TripeaksHintManager : public HintManager
{
protected:
    Platform::Routine HintTranslate(HintData data) override;
    void GenerateHints(bool isAutoComplete) override;

private:
    RotatingHintSelection _lastHintCard;
};

} // namespace Kerrowan::Controller
