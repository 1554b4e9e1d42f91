#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace Platform
{

enum class KeyCode
{
    None,
    A,
    Escape,
    Backspace,
    Return,
    Left,
    Right,
    Delete,
    Home,
    End,
    Z,
    H,
    N,
    P,
    Space,
    F11,
    Other
};

// The modifier keys held with a key press; Shift is not told apart.
enum class KeyModifiers
{
    None = 0,
    Ctrl = 1,
    Alt = 2,
    CtrlAlt = 3
};

enum class PointerAction
{
    Down,
    Move,
    Up
};

// Input state of the current frame, fed by the backend (SDL events, or the headless driver).
class Input
{
public:
    static int TouchCount();
    static Vector2 MousePosition(); // screen pixels, y up
    static bool GetMouseButton();
    // Pressed this frame with neither Ctrl nor Alt held, so Ctrl+Z or Alt+Enter is not also Z or Enter.
    static bool GetKeyDown(KeyCode key);
    // Pressed this frame with exactly these of Ctrl and Alt held.
    static bool GetKeyDown(KeyCode key, KeyModifiers held);
    static const std::string& InputString(); // text typed this frame
    // With multi-touch off only the first finger down counts until it lifts: the others' touches are dropped and
    // TouchCount is at most 1. On by default.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Backend side.
    static void QueuePointer(PointerAction action, Vector2 screenPosition, int pointerId = 0);
    static void QueueKey(KeyCode key, KeyModifiers held = KeyModifiers::None);
    static void QueueText(const std::string& text);
    static void SetTouchCount(int touches);
    static void BeginFrame(); // moves queued input into this frame's state
    static void EndFrame();
    static void Reset();

    struct PointerEvent
    {
        PointerAction Action;
        Vector2 Position;
        int PointerId;
    };
    static const std::vector<PointerEvent>& FramePointerEvents();
};

} // namespace Platform
