/*
 * Copies and compares Spider saves, suits included, through the base class.
 */
#include "undo/SpiderUndoData.h"

namespace Kerrowan::Controller
{

std::unique_ptr<UndoData> SpiderUndoData::Clone() const
{
    return std::make_unique<SpiderUndoData>(*this);
}

bool SpiderUndoData::SameContents(const UndoData& other) const
{
    // The cast is unchecked: other must be a SpiderUndoData.
    const auto& theirs = static_cast<const SpiderUndoData&>(other);
    return UndoData::SameContents(other) && SuitsType == theirs.SuitsType;
}

} // namespace Kerrowan::Controller
