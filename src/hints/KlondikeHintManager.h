#pragma once

#include "hints/HintManager.h"

namespace Kerrowan::Controller
{

// Klondike moves to columns and foundations; moves that change nothing useful are kept out of auto-complete so it
// cannot shuttle a card between two piles. A tapped card takes its first listed move.
class KlondikeHintManager : public HintManager
{
protected:
    Platform::Routine HintTranslate(HintData data) override;
    void GenerateHints(bool isAutoComplete) override;
};

} // namespace Kerrowan::Controller
