/*
 * Turns the safe area from pixels into anchor fractions, checking it every frame but writing the
 * anchors only when it differs from the last one applied.
 */
#include "presentation/SafeArea.h"

#include "platform/ui/Canvas.h"

namespace Kerrowan::Controller
{

using namespace Platform;

void SafeArea::Awake()
{
    panel = &Transform();
    Refresh();
}

void SafeArea::Update()
{
    Refresh();
}

void SafeArea::Refresh()
{
    const Rect area = Canvas::SafeArea();
    if (area != lastSafeArea)
    {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(Rect area)
{
    lastSafeArea = area;
    const auto width = static_cast<float>(Canvas::ScreenWidth());
    const auto height = static_cast<float>(Canvas::ScreenHeight());
    // An area with y 120 and height 2160 on a screen 2400 high gives vertical anchors 0.05 and
    // 0.95.
    panel->SetAnchorMin({area.x / width, area.y / height});
    panel->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

} // namespace Kerrowan::Controller
