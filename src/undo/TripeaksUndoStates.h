#pragma once

#include "undo/UndoStates.h"

namespace Kerrowan::Controller
{

// A TriPeaks snapshot; its DecksRecord holds TripeaksDeckRecord objects.
class TripeaksUndoStates : public UndoStates
{
public:
    TripeaksUndoStates() = default;
    // One TripeaksDeckRecord per pile, in array order.
    TripeaksUndoStates(const std::vector<Deck*>& decksStates, bool isTemp);

    bool operator==(const TripeaksUndoStates&) const = default;
};

} // namespace Kerrowan::Controller
