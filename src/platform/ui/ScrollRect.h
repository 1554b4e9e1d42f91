#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Platform
{

class RectTransform;

// A viewport that the player drags to move its content along the directions it allows, never past the content's
// edges; put a Mask on the same object to clip.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Content() const { return _content; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    // With inertia the content glides on after a drag, slowing down; without it stops where the finger left it.
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

private:
    void ClampContent();

    RectTransform* _content = nullptr;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    bool _dragging = false;
    Vector2 _velocity;
};

} // namespace Platform
