#pragma once

#include <filesystem>
#include <string>

namespace Platform
{

// Runs the frame loop in a resizable window until the player closes it or the game quits.
// Waits for events when nothing moves, so an idle table costs no CPU.
class WindowDriver
{
public:
    // Returns the process exit code; 2 with a one-line message when no window can be opened. A size of 0 lets the
    // window fit the screen, or take the place it had last time (DesktopWindow).
    static int Run(const std::string& title, int widthPixels, int heightPixels);
    static void SetIcon(const std::filesystem::path& png); // the window's icon, set when the window opens
    static void SetIdleStatsPath(const std::string& path); // benchmarks: write the frames drawn on exit
};

} // namespace Platform
