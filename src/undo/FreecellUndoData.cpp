/*
 * Copies and compares saved FreeCell games, settings included.
 */
#include "undo/FreecellUndoData.h"

namespace Kerrowan::Controller
{

std::unique_ptr<UndoData> FreecellUndoData::Clone() const
{
    return std::make_unique<FreecellUndoData>(*this);
}

bool FreecellUndoData::SameContents(const UndoData& other) const
{
    // The cast is unchecked: `other` must already be a FreecellUndoData.
    const auto& theirs = static_cast<const FreecellUndoData&>(other);
    return UndoData::SameContents(other) && AmountType == theirs.AmountType && Difficulty == theirs.Difficulty;
}

} // namespace Kerrowan::Controller
