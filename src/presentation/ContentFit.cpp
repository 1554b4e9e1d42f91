/*
 * Scales this object evenly until its own size fits its parent's, measuring the parent each frame
 * and refitting only when that size has changed.
 */
#include "presentation/ContentFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using namespace Platform;

namespace
{

Vector2 RoomOf(const GameObject* parent)
{
    if (parent == nullptr)
    {
        return {0, 0};
    }
    const auto corners = parent->Transform().GetWorldCorners();
    return {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

} // namespace

void ContentFit::Awake()
{
    Fit();
}

void ContentFit::Update()
{
    if (RoomOf(Owner()->Parent()) != _fittedRoom)
    {
        Fit();
    }
}

void ContentFit::Fit()
{
    const Vector2 room = RoomOf(Owner()->Parent());
    // Recorded even if the fit is skipped below, so Update waits for the next change of size.
    _fittedRoom = room;
    const Vector2 size = Transform().SizeDelta();
    if (room.x <= 0 || room.y <= 0 || size.x <= 0 || size.y <= 0)
    {
        return;
    }
    // Content of 1080 x 1920 in a room of 1080 x 1440 gives min(1, 1, 0.75) = 0.75.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    Transform().SetLocalScale({scale, scale, 1});
}

} // namespace Kerrowan::Controller
