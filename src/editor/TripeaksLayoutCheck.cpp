/*
 * Judges a TriPeaks layout on two levels. Fault returns the first reason a layout cannot be dealt,
 * and the editor's WriteContainer writes nothing at all on a non-empty answer. SlotsOutsideArea
 * returns ids that lead only to warnings. Both read the layout without changing it.
 */
#include "editor/TripeaksLayoutCheck.h"

#include "variants/tripeaks/TripeaksTableSize.h"

#include <cmath>
#include <map>

namespace Kerrowan
{

using Model::Config::TripeaksTableSize;

std::string TripeaksLayoutCheck::Fault(const Model::TripeaksLayoutData& layout)
{
    if (layout.SlotCount() > Model::TripeaksLayoutData::MAX_SLOTS)
    {
        return "it has " + std::to_string(layout.SlotCount()) + " cards, more than the " +
               std::to_string(Model::TripeaksLayoutData::MAX_SLOTS) + " a deal can fill";
    }
    if (!layout.Infos)
    {
        return {};
    }
    std::map<int, int> layerOfId;
    for (const auto& slot : *layout.Infos)
    {
        if (slot.Id < 1)
        {
            return "a card has the id " + std::to_string(slot.Id) + "; ids start at 1";
        }
        if (!layerOfId.emplace(slot.Id, slot.Layer).second)
        {
            return "two cards have the id " + std::to_string(slot.Id);
        }
    }
    // A second pass, because a slot may list a cover that stands later in the list; layerOfId has
    // to be complete first.
    for (const auto& slot : *layout.Infos)
    {
        if (!slot.OverlapsId)
        {
            continue;
        }
        for (int cover : *slot.OverlapsId)
        {
            const auto found = layerOfId.find(cover);
            // A slot on layer 2 may list only ids found on layer 1.
            if (found == layerOfId.end() || found->second != slot.Layer - 1)
            {
                return "card " + std::to_string(slot.Id) + " lists " + std::to_string(cover) +
                       " as a cover, which is no card one layer nearer the front (validate the layers first)";
            }
        }
    }
    return {};
}

std::vector<int> TripeaksLayoutCheck::SlotsOutsideArea(const Model::TripeaksLayoutData& layout)
{
    std::vector<int> outside;
    if (!layout.Infos)
    {
        return outside;
    }
    // Positions count from the middle of the area, so a card may move by half the leftover size:
    // an area 1000 wide with cards 200 wide would give 400.
    const float reachX = (TripeaksTableSize::LAYOUT_WIDTH - TripeaksTableSize::CARD_WIDTH) / 2;
    const float reachY = (TripeaksTableSize::LAYOUT_HEIGHT - TripeaksTableSize::CARD_HEIGHT) / 2;
    for (const auto& slot : *layout.Infos)
    {
        if (std::fabs(slot.AnchoredPos.X) > reachX || std::fabs(slot.AnchoredPos.Y) > reachY)
        {
            outside.push_back(slot.Id);
        }
    }
    return outside;
}

} // namespace Kerrowan
