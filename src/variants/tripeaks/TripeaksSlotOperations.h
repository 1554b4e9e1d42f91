#pragma once

#include "variants/tripeaks/TripeaksCardPositionInfo.h"

#include <optional>
#include <vector>

namespace Kerrowan::Model
{

// An ordered slot list that may be absent (a layout that was never given slots).
using TripeaksSlots = std::optional<std::vector<TripeaksCardPositionInfo>>;

// The slot lookups and authoring commands that both layout forms (TripeaksLayoutData and TripeaksLayout) offer.
class TripeaksSlotOperations
{
public:
    static TripeaksCardPositionInfo GetInfoById(const TripeaksSlots& infos, int id,
                                                const TripeaksCardPositionInfo& fallback);
    static TripeaksCardPositionInfo GetInfoByIndex(const TripeaksSlots& infos, int positionIndex,
                                                   const TripeaksCardPositionInfo& fallback);
    static void OrderByLayers(TripeaksSlots& infos);   // stable, deepest layer first
    static void OrderByOverlaps(TripeaksSlots& infos); // stable, most covering slots first
    static void CopyPos(TripeaksSlots& infos);         // every slot id and cover id + 1
    static void ChangePos(TripeaksSlots& infos);       // the whole layout 150 units down
};

} // namespace Kerrowan::Model
