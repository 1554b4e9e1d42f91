/*
 * Adds the layout id to copying and comparing a saved TriPeaks game.
 */
#include "undo/TripeaksUndoData.h"

namespace Kerrowan::Controller
{

std::unique_ptr<UndoData> TripeaksUndoData::Clone() const
{
    return std::make_unique<TripeaksUndoData>(*this);
}

bool TripeaksUndoData::SameContents(const UndoData& other) const
{
    // UndoData::operator== compares typeid before calling this, which makes the downcast valid.
    const auto& theirs = static_cast<const TripeaksUndoData&>(other);
    return UndoData::SameContents(other) && LayoutId == theirs.LayoutId;
}

} // namespace Kerrowan::Controller
