/*
 * Records the card through CardRecord and copies just the slot's Id.
 */
#include "undo/TripeaksCardRecord.h"

namespace Kerrowan::Controller
{

TripeaksCardRecord::TripeaksCardRecord(const Card& card, const Kerrowan::Model::TripeaksCardPositionInfo& info)
    : CardRecord(card), InfoId(info.Id)
{
}

} // namespace Kerrowan::Controller
