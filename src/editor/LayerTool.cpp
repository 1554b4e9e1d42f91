/*
 * Changes the layer of one slot and, as a separate step, sorts slots and cards by layer. SetLayer
 * leaves the order alone, so Reorganize has to follow before a new layer shows in the drawing
 * order.
 */
#include "editor/LayerTool.h"

#include "editor/TripeaksEditorSlots.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"

#include <algorithm>
#include <numeric>

namespace Kerrowan
{

void LayerTool::SetLayer(TripeaksLayoutCard* card, int layer)
{
    if (card == nullptr || card->CardInfo == nullptr)
    {
        Platform::Debug::LogError(NO_CARD);
        return;
    }
    card->CardInfo->Layer = layer;
    card->UpdateInfo();
}

void LayerTool::Reorganize(Model::TripeaksLayoutData& layout, TripeaksLayoutCards& cards)
{
    if (layout.Infos)
    {
        const auto& infos = *layout.Infos;
        std::vector<std::size_t> order(infos.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Indices are sorted instead of slots, so that each slot's old place stays known for
        // Rearrange: layers {0, 2, 2, 1} give the order {1, 2, 3, 0}.
        std::stable_sort(order.begin(), order.end(),
                         [&infos](std::size_t a, std::size_t b) { return infos[a].Layer > infos[b].Layer; });
        TripeaksEditorSlots::Rearrange(layout, cards, order);
    }
    // Comes after the slots have moved and the cards point at them again; it also runs when the
    // layout has no Infos.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const TripeaksLayoutCard* a, const TripeaksLayoutCard* b)
                     { return TripeaksEditorSlots::LayerOf(a) > TripeaksEditorSlots::LayerOf(b); });
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        cards[i]->Owner()->SetSiblingIndex(static_cast<int>(i));
    }
}

} // namespace Kerrowan
