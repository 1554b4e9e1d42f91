#pragma once

#include "undo/AnySavedGame.h"

#include <string>

namespace Kerrowan::Controller
{

// Writes the saved-game text straight from the records, in one pass into one string: compact, "$type" first in every
// object, base-class members before subclass members, each record under its own class's name.
class SavedGameWriter
{
public:
    static std::string Write(const UndoData& data);
    static std::string Write(const KlondikeUndoData& data);
    static std::string Write(const SpiderUndoData& data);
    static std::string Write(const FreecellUndoData& data);
    static std::string Write(const TripeaksUndoData& data);
    static std::string Write(const AnySavedGame& data);
};

} // namespace Kerrowan::Controller
