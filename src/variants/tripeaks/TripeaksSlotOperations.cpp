/*
 * Finds slots and reorders or shifts slot lists without keeping state of its own. Lookups return
 * copies, while the authoring commands change the caller's list in place. An absent list is
 * accepted throughout: lookups give the fallback and commands do nothing.
 */
#include "variants/tripeaks/TripeaksSlotOperations.h"

#include <algorithm>
#include <set>

namespace Kerrowan::Model
{

namespace
{

constexpr float CHANGE_POS_STEP = 150.0f;

// A null cover list counts as 0, so it ranks equal to an empty one.
std::size_t CoverCount(const TripeaksCardPositionInfo& info)
{
    return info.OverlapsId ? info.OverlapsId->size() : 0;
}

} // namespace

TripeaksCardPositionInfo TripeaksSlotOperations::GetInfoById(const TripeaksSlots& infos, int id,
                                                             const TripeaksCardPositionInfo& fallback)
{
    if (!infos)
    {
        return fallback;
    }
    // If ids repeat, the first slot in list order is returned.
    auto found = std::find_if(infos->begin(), infos->end(), [id](const auto& info) { return info.Id == id; });
    return found != infos->end() ? *found : fallback;
}

TripeaksCardPositionInfo TripeaksSlotOperations::GetInfoByIndex(const TripeaksSlots& infos, int positionIndex,
                                                                const TripeaksCardPositionInfo& fallback)
{
    if (!infos || positionIndex < 0 || static_cast<std::size_t>(positionIndex) >= infos->size())
    {
        return fallback;
    }
    return (*infos)[static_cast<std::size_t>(positionIndex)];
}

void TripeaksSlotOperations::OrderByLayers(TripeaksSlots& infos)
{
    if (!infos)
    {
        return;
    }
    // Layers 0, 2, 1 become 2, 1, 0. Ids stay with their slots, but the index GetInfoByIndex takes
    // may now lead to another slot.
    std::stable_sort(infos->begin(), infos->end(), [](const auto& a, const auto& b) { return a.Layer > b.Layer; });
}

void TripeaksSlotOperations::OrderByOverlaps(TripeaksSlots& infos)
{
    if (!infos)
    {
        return;
    }
    std::stable_sort(infos->begin(), infos->end(),
                     [](const auto& a, const auto& b) { return CoverCount(a) > CoverCount(b); });
}

void TripeaksSlotOperations::CopyPos(TripeaksSlots& infos)
{
    if (!infos)
    {
        return;
    }
    // Copied slots share one cover list; shifting it once per list object keeps every id shifted exactly once.
    std::set<const std::vector<int>*> shifted;
    for (auto& info : *infos)
    {
        ++info.Id;
        // Two slots sharing the list {4, 5} leave it at {5, 6}, not {6, 7}: insert reports false
        // the second time.
        if (info.OverlapsId && shifted.insert(info.OverlapsId.get()).second)
        {
            for (int& coverId : *info.OverlapsId)
            {
                ++coverId;
            }
        }
    }
}

void TripeaksSlotOperations::ChangePos(TripeaksSlots& infos)
{
    if (!infos)
    {
        return;
    }
    for (auto& info : *infos)
    {
        info.AnchoredPos.Y -= CHANGE_POS_STEP;
    }
}

} // namespace Kerrowan::Model
