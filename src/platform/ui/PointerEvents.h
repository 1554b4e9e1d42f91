#pragma once

#include "platform/core/Math.h"

namespace Platform
{

class GameObject;

struct PointerEventData
{
    Vector2 Position;      // screen pixels, y up
    Vector2 PressPosition; // where the press began
    Vector2 Delta;         // since the previous event
    int PointerId = 0;
    bool Dragging = false;
    GameObject* PointerPress = nullptr;
};

// A component receives pointer events by implementing these. Events go to the top-most hit object,
// or to its nearest parent that implements the handler.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace Platform
