/*
 * Passes one layout's slots and DefaultInfo to TripeaksSlotOperations for its lookups and
 * authoring commands, and builds the usual picture path from a layout id.
 */
#include "variants/tripeaks/TripeaksLayoutData.h"

namespace Kerrowan::Model
{

// ReadLayout fills in this path when none is stored and ToJson leaves it out when it matches, so
// changing the format also redirects stored layouts that carry no Preview.
std::string TripeaksLayoutData::PreviewPath(int layoutId)
{
    return "Sprites/Tripeaks/Previews/Preview_" + std::to_string(layoutId);
}

TripeaksCardPositionInfo TripeaksLayoutData::GetInfoById(int id) const
{
    return TripeaksSlotOperations::GetInfoById(Infos, id, DefaultInfo);
}

TripeaksCardPositionInfo TripeaksLayoutData::GetInfoByindex(int positionIndex) const
{
    return TripeaksSlotOperations::GetInfoByIndex(Infos, positionIndex, DefaultInfo);
}

void TripeaksLayoutData::OrderByLayers()
{
    TripeaksSlotOperations::OrderByLayers(Infos);
}

void TripeaksLayoutData::OrderByOverlaps()
{
    TripeaksSlotOperations::OrderByOverlaps(Infos);
}

void TripeaksLayoutData::CopyPos()
{
    TripeaksSlotOperations::CopyPos(Infos);
}

void TripeaksLayoutData::ChangePos()
{
    TripeaksSlotOperations::ChangePos(Infos);
}

} // namespace Kerrowan::Model
