#pragma once

#include "variants/tripeaks/TripeaksCardPositionInfo.h"
#include "variants/tripeaks/TripeaksSlotOperations.h"

#include <string>

namespace Kerrowan::Model
{

// A layout kept as an asset of its own. The game and the editor use TripeaksLayoutContainer instead; this form has
// the same slot operations and no IsEnabled flag.
class TripeaksLayout
{
public:
    int LayoutId = 0;
    bool IsDefault = false;
    std::string Preview;    // sprite resource path; empty = none
    std::string PreviewTex; // texture resource path; empty = none
    TripeaksSlots Infos;
    TripeaksCardPositionInfo DefaultInfo;

    TripeaksCardPositionInfo GetInfoById(int id) const;
    TripeaksCardPositionInfo GetInfoByindex(int positionIndex) const;

    void OrderByLayers();
    void OrderByOverlaps();
    void CopyPos();
    void ChangePos();

    bool operator==(const TripeaksLayout&) const = default;
};

} // namespace Kerrowan::Model
