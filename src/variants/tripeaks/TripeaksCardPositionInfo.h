#pragma once

#include "platform/core/Math.h"
#include "table/CardPosition.h"

#include <memory>
#include <string>
#include <vector>

namespace Kerrowan::Model
{

// One card slot of a TriPeaks layout.
class TripeaksCardPositionInfo
{
public:
    int Layer = 0; // 0 is the front-most row; a slot is covered only by slots of Layer - 1
    int Id = 0;    // unique within its layout, from 1; 0 means "no slot"
    CardPosition AnchoredPos;
    // Ids of the slots whose cards lie on this one; null or empty means nothing covers it.
    std::shared_ptr<std::vector<int>> OverlapsId;

    TripeaksCardPositionInfo() = default;
    explicit TripeaksCardPositionInfo(int id);
    TripeaksCardPositionInfo(int id, Platform::Vector3 position);
    // Copies share the cover list object: a dealt card and the layout slot it came from see the same list.
    TripeaksCardPositionInfo(const TripeaksCardPositionInfo&) = default;
    TripeaksCardPositionInfo& operator=(const TripeaksCardPositionInfo&) = default;

    std::string ToOneLineFormat() const;      // "ID:4 L:1 X:-52 Y:70"
    std::string ToInterpolatedFormat() const; // the same four values, one per line
    // The shortest text that reads back as the same value, so whole numbers print without a fraction part.
    static std::string FormatCoordinate(float value);

    // Compares cover lists by content; an absent list differs from an empty one.
    bool operator==(const TripeaksCardPositionInfo& other) const;
};

} // namespace Kerrowan::Model
