/*
 * Changes the layout's slot list while keeping the cards' raw pointers into it valid. Each change
 * follows the same order: turn the pointers into indices, alter the list, then point the cards at
 * the new addresses. The cards passed in must therefore include every card that points into the
 * list, since one left out would keep an old address. Removal is a rearrangement that leaves some
 * slots out.
 */
#include "editor/TripeaksEditorSlots.h"

#include <limits>

namespace Kerrowan
{

using Model::TripeaksCardPositionInfo;
using Model::TripeaksLayoutData;

namespace
{

// Marks "no slot"; as the largest size_t, it cannot be the index of an element.
constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();

// Each card's index in the slot list; NONE for a card that points elsewhere.
std::vector<std::size_t> IndicesOf(const TripeaksLayoutData& layout, const TripeaksLayoutCards& cards)
{
    std::vector<std::size_t> indices(cards.size(), NONE);
    if (!layout.Infos || layout.Infos->empty())
    {
        return indices;
    }
    const TripeaksCardPositionInfo* first = layout.Infos->data();
    const TripeaksCardPositionInfo* end = first + layout.Infos->size();
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        const TripeaksCardPositionInfo* slot = cards[i]->CardInfo;
        // A card without a slot fails this test as well and keeps NONE, so the callers leave its
        // pointer alone.
        if (slot >= first && slot < end)
        {
            indices[i] = static_cast<std::size_t>(slot - first);
        }
    }
    return indices;
}

} // namespace

// The indices in order must lie inside the old list and appear at most once, because each slot is
// moved out of its old place. With old slots A, B, C and order {2, 0}, the list becomes C, A: a
// card on A then points at element 1, and a card on B at nothing.
void TripeaksEditorSlots::Rearrange(TripeaksLayoutData& layout, const TripeaksLayoutCards& cards,
                                    const std::vector<std::size_t>& order)
{
    if (!layout.Infos)
    {
        return;
    }
    // Taken before the list is replaced, as the cards' pointers can no longer be compared with it
    // afterwards.
    const std::vector<std::size_t> indices = IndicesOf(layout, cards);
    std::vector<TripeaksCardPositionInfo>& infos = *layout.Infos;
    std::vector<std::size_t> moved(infos.size(), NONE);
    std::vector<TripeaksCardPositionInfo> rearranged;
    rearranged.reserve(order.size());
    for (std::size_t oldIndex : order)
    {
        moved[oldIndex] = rearranged.size();
        rearranged.push_back(std::move(infos[oldIndex]));
    }
    infos = std::move(rearranged);
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (indices[i] == NONE)
        {
            continue;
        }
        const std::size_t now = moved[indices[i]];
        cards[i]->CardInfo = now == NONE ? nullptr : &infos[now];
    }
}

TripeaksCardPositionInfo* TripeaksEditorSlots::Append(TripeaksLayoutData& layout, const TripeaksLayoutCards& cards,
                                                      TripeaksCardPositionInfo slot)
{
    if (!layout.Infos)
    {
        layout.Infos.emplace();
    }
    // push_back may move the whole list to new memory, so the indices are taken before it and the
    // pointers renewed after it.
    const std::vector<std::size_t> indices = IndicesOf(layout, cards);
    layout.Infos->push_back(std::move(slot));
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (indices[i] != NONE)
        {
            cards[i]->CardInfo = &(*layout.Infos)[indices[i]];
        }
    }
    // Valid until the list changes again; the caller has to hand it to a card for later changes to
    // keep it up to date.
    return &layout.Infos->back();
}

void TripeaksEditorSlots::RemoveId(TripeaksLayoutData& layout, const TripeaksLayoutCards& cards, int id)
{
    if (!layout.Infos)
    {
        return;
    }
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < layout.Infos->size(); ++i)
    {
        if ((*layout.Infos)[i].Id != id)
        {
            kept.push_back(i);
        }
    }
    // Cards on removed slots end up with no slot. The id stays in other slots' cover lists until
    // OverlapingTool::RemoveCardOverlaping takes it out.
    Rearrange(layout, cards, kept);
}

int TripeaksEditorSlots::LayerOf(const TripeaksLayoutCard* card)
{
    return card != nullptr && card->CardInfo != nullptr ? card->CardInfo->Layer : 0;
}

int TripeaksEditorSlots::IdOf(const TripeaksLayoutCard* card)
{
    return card != nullptr && card->CardInfo != nullptr ? card->CardInfo->Id : 0;
}

} // namespace Kerrowan
