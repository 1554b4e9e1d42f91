#pragma once

#include "hints/HintManager.h"

namespace Kerrowan::Controller
{

class FreecellCardLogic;

// FreeCell moves to columns (within the super-move limit), foundations and free cells. Auto-complete only plays
// moves to foundations and onto occupied columns that join a proper run, so it never fills an empty column or a
// free cell and cannot shuttle a card between two equal places. A tapped card takes its first listed move.
class FreecellHintManager : public HintManager
{
protected:
    Platform::Routine HintTranslate(HintData data) override;
    void GenerateHints(bool isAutoComplete) override;

private:
    FreecellCardLogic* FreecellLogic() const;
};

} // namespace Kerrowan::Controller
