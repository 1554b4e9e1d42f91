#pragma once

#include "undo/AnyRecord.h"
#include "undo/FreecellUndoData.h"
#include "undo/KlondikeUndoData.h"
#include "undo/SpiderUndoData.h"
#include "undo/TripeaksUndoData.h"
#include "undo/UndoData.h"

namespace Kerrowan::Controller
{

// A saved game of any variant's data class, as a value: the text's root names which.
using AnySavedGame =
    AnyRecord<UndoData, UndoData, KlondikeUndoData, SpiderUndoData, FreecellUndoData, TripeaksUndoData>;

} // namespace Kerrowan::Controller
