#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Platform
{
namespace
{
int screenWidth = 540;
int screenHeight = 960;
Rect safeArea{0, 0, 540, 960};
bool safeAreaSet = false;
} // namespace

void Canvas::SetScreenSize(int widthPixels, int heightPixels)
{
    screenWidth = std::max(1, widthPixels);
    screenHeight = std::max(1, heightPixels);
    if (!safeAreaSet)
    {
        safeArea = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    }
}

int Canvas::ScreenWidth()
{
    return screenWidth;
}
int Canvas::ScreenHeight()
{
    return screenHeight;
}

float Canvas::ScaleFactor()
{
    return std::min(static_cast<float>(screenWidth) / REFERENCE_WIDTH,
                    static_cast<float>(screenHeight) / REFERENCE_HEIGHT);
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
    return safeArea;
}

void Canvas::SetSafeArea(Rect pixels)
{
    safeArea = pixels;
    safeAreaSet = true;
}

} // namespace Platform
