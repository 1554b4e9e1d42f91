/*
 * Fits the table to the screen: Update compares the present room with the room last laid out and
 * rearranges everything when they differ and no card is moving; otherwise it only follows the
 * height. The stored room stays as it was while the table is busy, so a change put off is still
 * seen as a difference later.
 */
#include "presentation/TableLayout.h"

#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/IHintEngine.h"

#include <cmath>

namespace Kerrowan::Controller
{

using namespace Platform;

// A safe area of 2160 x 3840 pixels at 2 pixels per unit, with a FrameHeight of 300, gives 1080 x
// 1620.
Vector2 TableLayout::CurrentRoom() const
{
    const Rect safe = Canvas::SafeArea();
    const float pixelsPerUnit = Canvas::ScaleFactor();
    return {safe.width / pixelsPerUnit, std::max(1.0f, safe.height / pixelsPerUnit - FrameHeight)};
}

bool TableLayout::IsBusy() const
{
    const CardLogic* logic = Logic.Get();
    if (logic == nullptr)
    {
        return false;
    }
    if (logic->HintManagerComponent && logic->HintManagerComponent->IsCardInFlight())
    {
        return true;
    }
    for (const Card* card : logic->CardsArray)
    {
        if (card != nullptr && card->IsDragging())
        {
            return true;
        }
    }
    return false;
}

void TableLayout::ArrangeNow()
{
    const Vector2 room = CurrentRoom();
    // Stored even when no arrangement is set, or Update would lay out again every frame.
    _laidRoom = room;
    if (Arrange)
    {
        const float scale = Arrange(room);
        // Sizes are divided by the scale later, so a zero, negative or NaN answer must not replace
        // the last one.
        if (std::isfinite(scale) && scale > 0)
        {
            _scale = scale;
        }
        else
        {
            Debug::LogWarning("TableLayout: the arrangement gave the scale " + std::to_string(scale) +
                              "; the table keeps " + std::to_string(_scale));
        }
    }
    Transform().SetLocalScale({_scale, _scale, 1});
    FollowRoomHeight();
    if (CardLogic* logic = Logic.Get())
    {
        // The card's size on the screen sets the piles' spacings.
        logic->InitializeSpacesDictionary();
        logic->SetHandOrientation();
    }
}

void TableLayout::FollowRoomHeight()
{
    // The width changes only with the arrangement: the piles are placed from the table's left edge.
    float height = _laidRoom.y;
    if (GameObject* area = Room.Get())
    {
        const auto corners = area->Transform().GetWorldCorners();
        height = corners[1].y - corners[0].y;
    }
    // Divided by the scale because the transform multiplies it back: a room 1080 wide at scale 0.5
    // needs 2160 table units.
    Transform().SetSizeDelta({_laidRoom.x / _scale, std::max(1.0f, height) / _scale});
}

void TableLayout::Update()
{
    if (CurrentRoom() != _laidRoom && !IsBusy())
    {
        ArrangeNow();
        return;
    }
    FollowRoomHeight();
}

} // namespace Kerrowan::Controller
