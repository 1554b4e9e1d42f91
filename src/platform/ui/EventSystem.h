#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Platform
{

class GameObject;

// Turns the frame's pointer input into handler calls: hit test top-most first in drawing order,
// a drag past DRAG_THRESHOLD pixels, and no click for a press that became a drag.
class EventSystem
{
public:
    static constexpr float DRAG_THRESHOLD = 10;

    static void ProcessFrame();
    // The top-most object under a world point that is a raycast target (active, not blocked by a CanvasGroup).
    static GameObject* Raycast(Vector2 world);
    static bool OnScreen(Vector2 screen); // screen pixels, y up
    static bool IsPointerOverObject();
    static GameObject* Selected(); // the focused input field's object, if any
    static void SetSelected(GameObject* object);
    static void Reset();
};

} // namespace Platform
