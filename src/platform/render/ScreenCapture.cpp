#include "platform/render/ScreenCapture.h"

#include "platform/render/Renderer.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"

namespace Platform
{

bool ScreenCapture::WritePng(const ScreenArea& area, const std::filesystem::path& file, const Scene* only)
{
    const int width = Canvas::ScreenWidth();
    const int height = Canvas::ScreenHeight();
    // A picture of its own at the screen's size: the window's back buffer is not readable after it was shown, and a
    // headless run has no screen at all. Both draw the same frame.
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(width, height);
    if (!renderer)
    {
        Debug::LogError("CAPTURE: no picture can be drawn for " + file.string());
        return false;
    }
    return renderer->SaveRegionPng(file, area.X, height - (area.Y + area.Height), area.Width, area.Height, only);
}

} // namespace Platform
