#include "platform/ui/ScrollRect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

void ScrollRect::OnBeginDrag(PointerEventData&)
{
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (_content == nullptr)
    {
        return;
    }
    Vector2 delta = data.Delta / Canvas::ScaleFactor();
    if (!_horizontal)
    {
        delta.x = 0;
    }
    if (!_vertical)
    {
        delta.y = 0;
    }
    _content->SetAnchoredPosition(_content->AnchoredPosition() + delta);
    const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    _velocity = _inertia ? delta / dt : Vector2{};
    ClampContent();
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::LateUpdate()
{
    if (_dragging || _content == nullptr || _velocity.SqrMagnitude() < 1)
    {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    _content->SetAnchoredPosition(_content->AnchoredPosition() + _velocity * dt);
    _velocity = _velocity * std::pow(0.135f, dt); // decelerates to ~13% per second
    ClampContent();
    Engine::MarkAnimating();
}

void ScrollRect::ClampContent()
{
    // Keeps the content covering the viewport: it can not be pulled past its edges.
    const Rect view = Owner()->Transform().LocalRect();
    const Rect content = _content->LocalRect();
    const Vector3 position = _content->LocalPosition();
    float x = position.x;
    float y = position.y;
    const float left = x + content.x;
    const float bottom = y + content.y;
    // Only the directions that scroll: content laid out along one axis keeps its place on the other.
    if (_horizontal && content.width <= view.width)
    {
        x += view.x - left;
    }
    else if (_horizontal)
    {
        x += std::clamp(left, view.x + view.width - content.width, view.x) - left;
    }
    if (_vertical && content.height <= view.height)
    {
        y += (view.y + view.height - content.height) - bottom; // short content sticks to the top
    }
    else if (_vertical)
    {
        y += std::clamp(bottom, view.y + view.height - content.height, view.y) - bottom;
    }
    _content->SetLocalPosition({x, y, position.z});
}

} // namespace Platform
