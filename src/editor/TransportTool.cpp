/*
 * Drags a card by turning the pointer's screen position into a clamped world position and then
 * into the anchored position stored in the slot. SetCard starts a drag by refitting the borders
 * and recording the grip offset, Update then moves the card each frame, and ResetCard ends it.
 * SetPosition is a separate path that places a card at given coordinates without the pointer or
 * the borders.
 */
#include "editor/TransportTool.h"

#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "table/CardPosition.h"

#include <cmath>

namespace Kerrowan
{

namespace
{

float ClampToBorders(float value, Platform::Vector2 borders)
{
    const float minimum = std::trunc(borders.x);
    const float maximum = std::trunc(borders.y);
    if (value < minimum)
    {
        return minimum;
    }
    return value > maximum ? maximum : value;
}

} // namespace

Platform::Vector2 TransportTool::AnchoredPos() const
{
    return Rect ? Rect->Transform().AnchoredPosition() : Platform::Vector2{};
}

void TransportTool::SetBorders(Platform::Vector2 bordersX, Platform::Vector2 bordersY)
{
    _bordersX = bordersX;
    _bordersY = bordersY;
}

void TransportTool::FitBordersTo(Platform::GameObject* area, Platform::Vector2 cardSize)
{
    _bordersArea = area;
    _bordersCardSize = cardSize;
    RefitBorders();
}

void TransportTool::RefitBorders()
{
    if (!_bordersArea)
    {
        return;
    }
    const auto corners = _bordersArea->Transform().GetWorldCorners();
    const Platform::Vector2 half = _bordersCardSize / 2.0f;
    // The limits apply to the card's position, so they lie half a card inside the area: from -300
    // to 300 with a card 100 wide, x may run from -250 to 250.
    SetBorders({corners[0].x + half.x, corners[3].x - half.x}, {corners[0].y + half.y, corners[1].y - half.y});
}

void TransportTool::SetCard(TripeaksLayoutCard* card, int siblingIndex)
{
    _card = card;
    if (card == nullptr)
    {
        return;
    }
    RefitBorders();
    card->Owner()->SetSiblingIndex(siblingIndex);
    const Platform::Vector3 pointer(Platform::Canvas::ScreenToWorld(Platform::Input::MousePosition()));
    // Gripping a card at x 100 with the pointer at 130 gives an offset of 30; when the pointer
    // reaches 180, Update puts the card at 150 instead of making it jump to the pointer.
    _offsetBetweenCardCenterAndMouse = pointer - card->Owner()->Transform().Position();
}

void TransportTool::ResetCard()
{
    _card = nullptr;
}

void TransportTool::SetPosition(TripeaksLayoutCard* card, Platform::Vector2Int anchoredPos)
{
    if (card == nullptr || card->CardInfo == nullptr || !card->Rect)
    {
        Platform::Debug::LogError(NO_CARD);
        return;
    }
    card->Rect->Transform().SetAnchoredPosition({static_cast<float>(anchoredPos.x), static_cast<float>(anchoredPos.y)});
    card->CardInfo->AnchoredPos = Model::CardPosition(anchoredPos.x, anchoredPos.y);
    card->UpdateInfo();
}

void TransportTool::Update()
{
    TripeaksLayoutCard* card = _card.Get();
    if (card == nullptr || !Rect || !card->Rect || card->CardInfo == nullptr)
    {
        return;
    }
    const Platform::Vector2 pointer = Platform::Canvas::ScreenToWorld(Platform::Input::MousePosition());
    const float x = ClampToBorders(std::trunc(pointer.x - _offsetBetweenCardCenterAndMouse.x), _bordersX);
    const float y = ClampToBorders(std::trunc(pointer.y - _offsetBetweenCardCenterAndMouse.y), _bordersY);
    // Rect serves as a converter: it is placed in world units, and its anchored position is read
    // back for the card, which works because both share the same parent frame.
    Rect->Transform().SetPosition({x, y, 0});
    const Platform::Vector2 anchored = Rect->Transform().AnchoredPosition();
    card->Rect->Transform().SetAnchoredPosition(anchored);
    // The anchored position can have a fraction even though the world position is whole, so it is
    // truncated for the slot: 12.7 is stored as 12.
    card->CardInfo->AnchoredPos = Model::CardPosition(std::trunc(anchored.x), std::trunc(anchored.y), 0);
    card->UpdateInfo();
}

} // namespace Kerrowan
