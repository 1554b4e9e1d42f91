#include "undo/TripeaksCardRecord.h"

namespace Kerrowan::Controller
{

TripeaksCardRecord::TripeaksCardRecord(const Card& card, const Kerrowan::Model::TripeaksCardPositionInfo& info)
    : CardRecord(card), InfoId(info.Id)
{
}

std::unique_ptr<CardRecord> TripeaksCardRecord::Clone() const
{
    return std::make_unique<TripeaksCardRecord>(*this);
}

bool TripeaksCardRecord::SameContents(const CardRecord& other) const
{
    return CardRecord::SameContents(other) && InfoId == static_cast<const TripeaksCardRecord&>(other).InfoId;
}

} // namespace Kerrowan::Controller
