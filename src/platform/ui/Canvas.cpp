#include "platform/ui/Canvas.h"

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
} // namespace

void Canvas::SetScreenSize(int widthPixels, int heightPixels)
{
    screenWidth = std::max(1, widthPixels);
    screenHeight = std::max(1, heightPixels);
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
    return IsLandscape() ? Vector2{LANDSCAPE_REFERENCE_WIDTH, LANDSCAPE_REFERENCE_HEIGHT}
                         : Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT};
}

float Canvas::ScaleFactor()
{
    // The reference area fits the safe area, so nothing the scenes place inside it goes under a cut-out.
    const Rect safe = SafeArea();
    const Vector2 reference = ReferenceSize();
    return std::min(safe.width / reference.x, safe.height / reference.y);
}

Vector2 Canvas::Size()
{
    const float scale = ScaleFactor();
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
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
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    // Insets larger than the screen leave a one-pixel area rather than none: the scale stays finite.
    const float left = std::clamp(insetLeft, 0.0f, width - 1);
    const float bottom = std::clamp(insetBottom, 0.0f, height - 1);
    const float safeWidth = std::max(1.0f, width - left - std::max(0.0f, insetRight));
    const float safeHeight = std::max(1.0f, height - bottom - std::max(0.0f, insetTop));
    return {left, bottom, std::min(safeWidth, width - left), std::min(safeHeight, height - bottom)};
}

void Canvas::SetSafeAreaInsets(float top, float bottom, float left, float right)
{
    insetTop = std::max(0.0f, top);
    insetBottom = std::max(0.0f, bottom);
    insetLeft = std::max(0.0f, left);
    insetRight = std::max(0.0f, right);
}

void Canvas::SetSafeArea(Rect pixels)
{
    SetSafeAreaInsets(static_cast<float>(screenHeight) - (pixels.y + pixels.height), pixels.y, pixels.x,
                      static_cast<float>(screenWidth) - (pixels.x + pixels.width));
}

void Canvas::ClearSafeArea()
{
    SetSafeAreaInsets(0, 0, 0, 0);
}

} // namespace Platform
