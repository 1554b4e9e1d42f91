/*
 * Keeps the screen's size and edge insets as shared state and derives from them the safe area, the
 * reference area, the scale and the canvas size. The setters store their input and mark the
 * derived values stale; the next getter that needs them works them out and keeps them until
 * another change. World points here are canvas units, so converting to and from screen pixels is a
 * single division or multiplication by the scale, with both origins at the same corner.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform
{
namespace
{
int screenWidth = 540;
int screenHeight = 960;
// Pixels cut off each edge.
float insetTop = 0;
float insetBottom = 0;
float insetLeft = 0;
float insetRight = 0;

// What follows from the screen and its insets, worked out once per change: every placement asks for it.
struct Derived
{
    bool Known = false;
    Rect Safe;
    Vector2 Reference;
    float Scale = 1;
    Vector2 Size;
};
Derived derived;

Rect WorkOutSafeArea()
{
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    // Insets larger than the screen leave a one-pixel area rather than none: the scale stays finite.
    const float left = std::clamp(insetLeft, 0.0f, width - 1);
    const float bottom = std::clamp(insetBottom, 0.0f, height - 1);
    const float safeWidth = std::max(1.0f, width - left - std::max(0.0f, insetRight));
    const float safeHeight = std::max(1.0f, height - bottom - std::max(0.0f, insetTop));
    return {left, bottom, std::min(safeWidth, width - left), std::min(safeHeight, height - bottom)};
}

const Derived& Current()
{
    if (!derived.Known)
    {
        derived.Safe = WorkOutSafeArea();
        // A square safe area counts as portrait, as the comparison is strict.
        derived.Reference = derived.Safe.width > derived.Safe.height
                                ? Vector2{Canvas::LANDSCAPE_REFERENCE_WIDTH, Canvas::LANDSCAPE_REFERENCE_HEIGHT}
                                : Vector2{Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
        // The reference area fits the safe area, so nothing the scenes place inside it goes under a cut-out.
        derived.Scale = std::min(derived.Safe.width / derived.Reference.x, derived.Safe.height / derived.Reference.y);
        // The size covers the whole screen, not just the safe area. With a 1080 x 2400 screen and
        // a top inset of 100, the safe area is 1080 x 2300, the scale is min(1, 1.198) = 1 and the
        // canvas is 1080 x 2400.
        derived.Size = {static_cast<float>(screenWidth) / derived.Scale,
                        static_cast<float>(screenHeight) / derived.Scale};
        derived.Known = true;
    }
    return derived;
}

void Changed()
{
    // Marked stale before placements are told, so whatever they ask for from here on comes from
    // the new values.
    derived.Known = false;
    RectTransform::PlacementChanged();
}
} // namespace

void Canvas::SetScreenSize(int widthPixels, int heightPixels)
{
    // At least one pixel each way keeps the upper bounds of the clamps in WorkOutSafeArea from
    // dropping below zero, and the scale above zero.
    screenWidth = std::max(1, widthPixels);
    screenHeight = std::max(1, heightPixels);
    Changed();
}

int Canvas::ScreenWidth()
{
    return screenWidth;
}
int Canvas::ScreenHeight()
{
    return screenHeight;
}

bool Canvas::IsLandscape()
{
    const Rect safe = SafeArea();
    return safe.width > safe.height;
}

Vector2 Canvas::ReferenceSize()
{
    return Current().Reference;
}

float Canvas::ScaleFactor()
{
    return Current().Scale;
}

Vector2 Canvas::Size()
{
    return Current().Size;
}

Vector2 Canvas::ScreenToWorld(Vector2 screen)
{
    return screen / ScaleFactor();
}

Vector2 Canvas::WorldToScreen(Vector2 world)
{
    return world * ScaleFactor();
}

Rect Canvas::SafeArea()
{
    return Current().Safe;
}

void Canvas::SetSafeAreaInsets(float top, float bottom, float left, float right)
{
    insetTop = std::max(0.0f, top);
    insetBottom = std::max(0.0f, bottom);
    insetLeft = std::max(0.0f, left);
    insetRight = std::max(0.0f, right);
    Changed();
}

void Canvas::SetSafeArea(Rect pixels)
{
    // Measured against the current screen size, so that has to be set first. On a 540 x 960
    // screen, a rectangle at y 40 with height 880 gives a top inset of 960 - 920 = 40 and a bottom
    // inset of 40. The insets are what is kept, so they outlast a later resize.
    SetSafeAreaInsets(static_cast<float>(screenHeight) - (pixels.y + pixels.height), pixels.y, pixels.x,
                      static_cast<float>(screenWidth) - (pixels.x + pixels.width));
}

void Canvas::ClearSafeArea()
{
    SetSafeAreaInsets(0, 0, 0, 0);
}

} // namespace Platform
