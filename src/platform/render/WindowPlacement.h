#pragma once

#include <optional>
#include <vector>

namespace Platform
{

// A rectangle of desktop pixels, from the top-left, y down (as displays and windows are placed).
struct PixelRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Contains(const PixelRect& inner) const
    {
        return inner.X >= X && inner.Y >= Y && inner.X + inner.Width <= X + Width &&
               inner.Y + inner.Height <= Y + Height;
    }
    bool operator==(const PixelRect&) const = default;
};

// Where a window stands: its client area (while not fullscreen) and whether it is fullscreen.
struct WindowState
{
    PixelRect Bounds;
    bool Fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// Where the desktop window opens. The last window is restored when it still fits on one of the displays as they
// are now (a monitor unplugged, a smaller resolution: no window off screen or larger than the screen); else a size
// asked for, or by default the portrait table as tall as the usable area allows, centred on the first display.
class WindowPlacement
{
public:
    static constexpr int MIN_WIDTH = 360;
    static constexpr int MIN_HEIGHT = 480;
    // The portrait table's shape, and the share of the usable area it takes, which leaves the title bar room.
    static constexpr int SHAPE_WIDTH = 9;
    static constexpr int SHAPE_HEIGHT = 16;
    static constexpr float SCREEN_SHARE = 0.92f;

    // `usableAreas`: each display's area without task bars and docks, the first one the primary display.
    // `requestedWidth` and `requestedHeight` (0: none) a size asked for on the command line, which wins over the
    // remembered one and is shrunk to the screen keeping its shape.
    static WindowState Choose(const std::vector<PixelRect>& usableAreas, const std::optional<WindowState>& remembered,
                              int requestedWidth = 0, int requestedHeight = 0);
    static bool Fits(const std::vector<PixelRect>& usableAreas, const PixelRect& bounds);
};

} // namespace Platform
