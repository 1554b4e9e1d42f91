/*
 * Keeps pointer, key and text input in two sets of buffers: the Queue functions fill one, and
 * BeginFrame swaps it in as the set the frame's getters read. BeginFrame also replays the pointer
 * events into the mouse position and button, which outlast the EndFrame that empties the frame's
 * lists. The touch count and the multi-touch switch bypass the queue and apply at once.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <utility>

namespace Platform
{
namespace
{
struct InputState
{
    std::vector<Input::PointerEvent> Queued;
    std::vector<Input::PointerEvent> Frame;
    std::vector<std::pair<KeyCode, KeyModifiers>> QueuedKeys;
    std::vector<std::pair<KeyCode, KeyModifiers>> FrameKeys;
    std::string QueuedText;
    std::string FrameText;
    int Touches = 0;
    bool MultiTouch = true;
    int PrimaryPointer = -1; // with multi-touch off: the one pointer that counts, -1 when none is down
    Vector2 Mouse;
    bool MouseDown = false;
};

InputState& State()
{
    static InputState state;
    return state;
}
} // namespace

int Input::TouchCount()
{
    const InputState& s = State();
    return s.MultiTouch ? s.Touches : std::min(s.Touches, 1);
}

bool Input::MultiTouchEnabled()
{
    return State().MultiTouch;
}

// Forgets the primary pointer as well, so the next press queued with multi-touch off takes that
// role.
void Input::SetMultiTouchEnabled(bool enabled)
{
    State().MultiTouch = enabled;
    State().PrimaryPointer = -1;
}
Vector2 Input::MousePosition()
{
    return State().Mouse;
}
bool Input::GetMouseButton()
{
    return State().MouseDown;
}

bool Input::GetKeyDown(KeyCode key)
{
    return GetKeyDown(key, KeyModifiers::None);
}

// The modifiers must match exactly: Z queued with CtrlAlt is found neither as Z with Ctrl nor as
// plain Z.
bool Input::GetKeyDown(KeyCode key, KeyModifiers held)
{
    const auto& keys = State().FrameKeys;
    return std::find(keys.begin(), keys.end(), std::pair{key, held}) != keys.end();
}

const std::string& Input::InputString()
{
    return State().FrameText;
}

void Input::QueuePointer(PointerAction action, Vector2 screenPosition, int pointerId)
{
    InputState& s = State();
    if (!s.MultiTouch)
    {
        if (action == PointerAction::Down && s.PrimaryPointer < 0)
        {
            s.PrimaryPointer = pointerId;
        }
        // A move with nothing held (the mouse hovering) passes; a second finger's touch does not.
        if (pointerId != s.PrimaryPointer && !(action == PointerAction::Move && s.PrimaryPointer < 0))
        {
            return;
        }
        // Cleared only after the filter above, so the primary finger's own lift is still queued.
        if (action == PointerAction::Up)
        {
            s.PrimaryPointer = -1;
        }
    }
    s.Queued.push_back({action, screenPosition, pointerId});
}

void Input::QueueKey(KeyCode key, KeyModifiers held)
{
    State().QueuedKeys.emplace_back(key, held);
}
void Input::QueueText(const std::string& text)
{
    State().QueuedText += text;
}
void Input::SetTouchCount(int touches)
{
    State().Touches = touches;
}

void Input::BeginFrame()
{
    InputState& s = State();
    // Swapping and then clearing discards what the previous frame left and lets the buffers reuse
    // their storage. Anything queued from here on waits for the next BeginFrame.
    s.Frame.swap(s.Queued);
    s.Queued.clear();
    s.FrameKeys.swap(s.QueuedKeys);
    s.QueuedKeys.clear();
    s.FrameText.swap(s.QueuedText);
    s.QueuedText.clear();
    // The last event wins: a Down and an Up within one frame leave MouseDown false, and that tap
    // shows only in FramePointerEvents.
    for (const auto& event : s.Frame)
    {
        s.Mouse = event.Position;
        if (event.Action == PointerAction::Down)
        {
            s.MouseDown = true;
        }
        else if (event.Action == PointerAction::Up)
        {
            s.MouseDown = false;
        }
    }
}

void Input::EndFrame()
{
    InputState& s = State();
    s.Frame.clear();
    s.FrameKeys.clear();
    s.FrameText.clear();
}

// Drops queued input too, and turns multi-touch back on.
void Input::Reset()
{
    State() = InputState{};
}

const std::vector<Input::PointerEvent>& Input::FramePointerEvents()
{
    return State().Frame;
}

} // namespace Platform
