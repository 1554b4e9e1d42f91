#pragma once

#include "variants/tripeaks/TripeaksCardPositionInfo.h"
#include "variants/tripeaks/TripeaksSlotOperations.h"

#include <string>

namespace Kerrowan::Model
{

// One TriPeaks table layout: its slots in deal and drawing order (deepest layer first).
class TripeaksLayoutData
{
public:
    // The deal puts one of the 52 cards on the waste before filling the slots.
    static constexpr int MAX_SLOTS = 51;

    int LayoutId = 0; // from 1; stored in saved games and in the active set
    bool IsDefault = false;
    bool IsEnabled = true;
    std::string Preview; // sprite resource path of the selection-screen picture; empty = none
    TripeaksSlots Infos;
    TripeaksCardPositionInfo DefaultInfo; // what failed lookups return: Id 0, no cover list

    // "Sprites/Tripeaks/Previews/Preview_<layoutId>", where the build writes the rendered pictures.
    static std::string PreviewPath(int layoutId);

    TripeaksCardPositionInfo GetInfoById(int id) const;
    TripeaksCardPositionInfo GetInfoByindex(int positionIndex) const; // DefaultInfo past the end
    int SlotCount() const { return Infos ? static_cast<int>(Infos->size()) : 0; }

    // Authoring commands; the game never calls them.
    void OrderByLayers();   // "Order by Layer"
    void OrderByOverlaps(); // "Order by Overlaps"
    void CopyPos();         // "Add +1"
    void ChangePos();       // "-150"

    bool operator==(const TripeaksLayoutData&) const = default;
};

} // namespace Kerrowan::Model
