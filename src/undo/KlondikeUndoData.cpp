/*
 * Copies and compares saved Klondike games, draw rule included.
 */
#include "undo/KlondikeUndoData.h"

namespace Kerrowan::Controller
{

std::unique_ptr<UndoData> KlondikeUndoData::Clone() const
{
    return std::make_unique<KlondikeUndoData>(*this);
}

bool KlondikeUndoData::SameContents(const UndoData& other) const
{
    // The cast is unchecked: `other` must be a KlondikeUndoData.
    const auto& theirs = static_cast<const KlondikeUndoData&>(other);
    return UndoData::SameContents(other) && Rule == theirs.Rule;
}

} // namespace Kerrowan::Controller
