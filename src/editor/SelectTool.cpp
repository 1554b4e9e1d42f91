/*
 * Remembers one card and shows its selection frame; SelectCard leaves an earlier card's frame on,
 * so DeselectCard comes first.
 */
#include "editor/SelectTool.h"

namespace Kerrowan
{

void SelectTool::SelectCard(TripeaksLayoutCard* card)
{
    if (card == nullptr)
    {
        return;
    }
    _card = card;
    card->Select();
}

void SelectTool::DeselectCard()
{
    if (TripeaksLayoutCard* card = _card.Get())
    {
        card->Deselect();
        _card = nullptr;
    }
}

} // namespace Kerrowan
