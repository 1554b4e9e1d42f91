#pragma once

#include <filesystem>

namespace Platform
{

class Scene;

// A rectangle of the screen in pixels, measured as the canvas measures: from the bottom-left corner, y up.
struct ScreenArea
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const ScreenArea&) const = default;
};

// Photographs part of what the screen shows into a PNG file.
class ScreenCapture
{
public:
    // Draws the loaded scenes as the screen shows them now and writes `area` as a 24-bit RGB PNG (creating or
    // replacing the file). With `only`, that scene alone is drawn, without what other scenes lay over it. False,
    // with a log line, when the area leaves the screen or the file cannot be written.
    static bool WritePng(const ScreenArea& area, const std::filesystem::path& file, const Scene* only = nullptr);
};

} // namespace Platform
