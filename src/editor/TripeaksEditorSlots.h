#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "variants/tripeaks/TripeaksCardPositionInfo.h"
#include "variants/tripeaks/TripeaksLayoutData.h"

#include <cstddef>
#include <vector>

namespace Kerrowan
{

// The editor cards point into the edited layout's slot list, whose elements move when the list changes. These are
// the changes the editor makes to that list; each keeps every card on its own slot.
class TripeaksEditorSlots
{
public:
    // The list becomes the slots at `order` (indices into the old list), in that order. A card whose slot is left out
    // points at no slot afterwards.
    static void Rearrange(Model::TripeaksLayoutData& layout, const TripeaksLayoutCards& cards,
                          const std::vector<std::size_t>& order);
    // Appends `slot` (creating the list if the layout has none) and returns the element it became.
    static Model::TripeaksCardPositionInfo* Append(Model::TripeaksLayoutData& layout, const TripeaksLayoutCards& cards,
                                                   Model::TripeaksCardPositionInfo slot);
    // Removes every slot with that id.
    static void RemoveId(Model::TripeaksLayoutData& layout, const TripeaksLayoutCards& cards, int id);

    static int LayerOf(const TripeaksLayoutCard* card); // 0 for a card without a slot
    static int IdOf(const TripeaksLayoutCard* card);    // 0 for a card without a slot
};

} // namespace Kerrowan
