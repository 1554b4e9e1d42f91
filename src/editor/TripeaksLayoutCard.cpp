/*
 * Shows one slot and passes pointer gestures on to the layout editor, which does the selecting and
 * moving. A drag on an unselected card selects it, and a further drag is needed to move it.
 * Without an editor instance the gestures change nothing but the drag flag.
 */
#include "editor/TripeaksLayoutCard.h"

#include "editor/TripeaksLayoutCreator.h"

namespace Kerrowan
{

Platform::Vector2 TripeaksLayoutCard::AnchoredPos() const
{
    return Rect ? Rect->Transform().AnchoredPosition() : Platform::Vector2{};
}

bool TripeaksLayoutCard::IsSelected() const
{
    // The frame's active state is the sole record of the selection, so a card without a frame
    // never counts as selected and cannot start a move.
    return Selected && Selected->ActiveSelf();
}

void TripeaksLayoutCard::Init(Model::TripeaksCardPositionInfo* info)
{
    CardInfo = info;
}

// The label does not follow the slot by itself: code that changes CardInfo or its fields has to
// call this afterwards.
void TripeaksLayoutCard::UpdateInfo()
{
    if (CardInfo != nullptr && Info)
    {
        Info->SetText(CardInfo->ToInterpolatedFormat());
    }
}

void TripeaksLayoutCard::Select()
{
    if (Selected)
    {
        Selected->SetActive(true);
    }
}

void TripeaksLayoutCard::Deselect()
{
    if (Selected)
    {
        Selected->SetActive(false);
    }
}

void TripeaksLayoutCard::SetPreviewMode(bool state)
{
    if (ContentGroup)
    {
        ContentGroup->SetAlpha(state ? 0.0f : 1.0f);
    }
}

void TripeaksLayoutCard::OnBeginDrag(Platform::PointerEventData&)
{
    _isDragging = true;
    TripeaksLayoutCreator* editor = TripeaksLayoutCreator::Instance.Get();
    if (editor == nullptr)
    {
        return;
    }
    if (IsSelected())
    {
        editor->SetTransport(this);
        return;
    }
    editor->SelectCard(this);
}

void TripeaksLayoutCard::OnDrag(Platform::PointerEventData&)
{
    // The transport tool follows the pointer every frame.
}

void TripeaksLayoutCard::OnEndDrag(Platform::PointerEventData&)
{
    if (TripeaksLayoutCreator* editor = TripeaksLayoutCreator::Instance.Get())
    {
        // Called after either kind of drag, including one that merely selected the card.
        editor->ResetTransport();
    }
    _isDragging = false;
}

void TripeaksLayoutCard::OnPointerClick(Platform::PointerEventData&)
{
    // A click that arrives before the drag has ended belongs to that drag and must not select the
    // card again.
    if (_isDragging)
    {
        return;
    }
    if (TripeaksLayoutCreator* editor = TripeaksLayoutCreator::Instance.Get())
    {
        editor->SelectCard(this);
    }
}

} // namespace Kerrowan
