/*
 * Forwards each lookup and authoring command to TripeaksSlotOperations with this layout's own
 * slots; a lookup that finds nothing, or has no slot list to search, gives a copy of DefaultInfo,
 * and the commands ignore an absent list.
 */
#include "variants/tripeaks/TripeaksLayout.h"

namespace Kerrowan::Model
{

TripeaksCardPositionInfo TripeaksLayout::GetInfoById(int id) const
{
    return TripeaksSlotOperations::GetInfoById(Infos, id, DefaultInfo);
}

TripeaksCardPositionInfo TripeaksLayout::GetInfoByindex(int positionIndex) const
{
    return TripeaksSlotOperations::GetInfoByIndex(Infos, positionIndex, DefaultInfo);
}

void TripeaksLayout::OrderByLayers()
{
    TripeaksSlotOperations::OrderByLayers(Infos);
}

void TripeaksLayout::OrderByOverlaps()
{
    TripeaksSlotOperations::OrderByOverlaps(Infos);
}

void TripeaksLayout::CopyPos()
{
    TripeaksSlotOperations::CopyPos(Infos);
}

void TripeaksLayout::ChangePos()
{
    TripeaksSlotOperations::ChangePos(Infos);
}

} // namespace Kerrowan::Model
