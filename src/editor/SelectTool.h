#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Kerrowan
{

// Marks the selected editor card.
class SelectTool : public Platform::Component
{
public:
    TripeaksLayoutCard* Card() const { return _card.Get(); }

    void SelectCard(TripeaksLayoutCard* card); // ignored for no card
    void DeselectCard();

private:
    Platform::Ref<TripeaksLayoutCard> _card;
};

} // namespace Kerrowan
