/*
 * Picks the opening rectangle and fullscreen flag of the window from the display areas, a
 * remembered state and a requested size. Choose tries the remembered state through Fits, then the
 * request as it stands, and falls back to FitShape for a scaled, centred rectangle. Nothing is
 * stored between calls.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{

constexpr PixelRect FALLBACK_AREA{0, 0, 1280, 720}; // no display reported: a common small screen

// A width and height of that shape, as large as fits `area` less the share kept free, and not below the minimum
// unless the screen itself is smaller.
PixelRect FitShape(const PixelRect& area, double shapeWidth, double shapeHeight)
{
    const double roomWidth = std::floor(area.Width * WindowPlacement::SCREEN_SHARE);
    const double roomHeight = std::floor(area.Height * WindowPlacement::SCREEN_SHARE);
    // The tighter side sets the scale: 9 by 16 in 1920x1040 has room 1766x956, so the scale is
    // 59.75 and the result 538x956.
    const double scale = std::min(roomWidth / shapeWidth, roomHeight / shapeHeight);
    int width = static_cast<int>(std::lround(shapeWidth * scale));
    int height = static_cast<int>(std::lround(shapeHeight * scale));
    // The area is applied last, so it wins over the minimum on a small screen.
    width = std::min(std::max(width, WindowPlacement::MIN_WIDTH), area.Width);
    height = std::min(std::max(height, WindowPlacement::MIN_HEIGHT), area.Height);
    return {area.X + (area.Width - width) / 2, area.Y + (area.Height - height) / 2, width, height};
}

} // namespace

bool WindowPlacement::Fits(const std::vector<PixelRect>& usableAreas, const PixelRect& bounds)
{
    if (bounds.Width < MIN_WIDTH || bounds.Height < MIN_HEIGHT)
    {
        return false;
    }
    // One display must hold the whole window; one that spans two displays does not fit, nor does
    // any when no display is reported.
    return std::any_of(usableAreas.begin(), usableAreas.end(),
                       [&](const PixelRect& area) { return area.Contains(bounds); });
}

WindowState WindowPlacement::Choose(const std::vector<PixelRect>& usableAreas,
                                    const std::optional<WindowState>& remembered, int requestedWidth,
                                    int requestedHeight)
{
    // Both sides must be positive; a single one counts as no request.
    const bool requested = requestedWidth > 0 && requestedHeight > 0;
    if (!requested && remembered && Fits(usableAreas, remembered->Bounds))
    {
        return *remembered;
    }
    const PixelRect area = usableAreas.empty() ? FALLBACK_AREA : usableAreas.front();
    if (!requested)
    {
        return {FitShape(area, SHAPE_WIDTH, SHAPE_HEIGHT), false};
    }
    const PixelRect asked{area.X + (area.Width - requestedWidth) / 2, area.Y + (area.Height - requestedHeight) / 2,
                          requestedWidth, requestedHeight};
    if (area.Contains(asked))
    {
        return {asked, false};
    }
    return {FitShape(area, requestedWidth, requestedHeight), false};
}

} // namespace Platform
