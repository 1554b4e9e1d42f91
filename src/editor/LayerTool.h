#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "platform/core/Component.h"
#include "variants/tripeaks/TripeaksLayoutData.h"

namespace Kerrowan
{

// Sets the layers of slots and keeps the slots and the editor cards sorted deepest layer first.
class LayerTool : public Platform::Component
{
public:
    static constexpr const char* NO_CARD = "Has no card for change layer. Select first.";

    void SetLayer(TripeaksLayoutCard* card, int layer);
    // Both lists sorted stably by descending layer, each card drawn at its index, so deeper layers lie underneath.
    // The slots are values in layout.Infos: every card of `cards` is pointed at its slot again.
    void Reorganize(Model::TripeaksLayoutData& layout, TripeaksLayoutCards& cards);
};

} // namespace Kerrowan
