#pragma once

#include "undo/UndoData.h"

namespace Kerrowan::Controller
{

// A saved TriPeaks game: the history and the layout in play; its records are the TriPeaks ones.
class TripeaksUndoData : public UndoData
{
public:
    int LayoutId = 0;

    bool operator==(const TripeaksUndoData&) const = default;
};

} // namespace Kerrowan::Controller
