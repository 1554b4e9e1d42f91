/*
 * Chooses where the window opens, switches it to and from fullscreen, and saves its placement in
 * PlayerPrefs for the next start. ChooseSize comes first, as it fills the shared Placement that
 * Place then applies to the created window. ToggleFullscreen keeps the windowed rectangle up to
 * date there, and Remember writes it out for Remembered to read at a later start.
 */
#include "platform/render/DesktopWindow.h"

#include "platform/render/WindowPlacement.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

namespace
{

// Written by Remember and read by Remembered; renaming a key loses the placement players have
// saved.
constexpr const char* KEY_X = "WindowX";
constexpr const char* KEY_Y = "WindowY";
constexpr const char* KEY_WIDTH = "WindowWidth";
constexpr const char* KEY_HEIGHT = "WindowHeight";
constexpr const char* KEY_FULLSCREEN = "WindowFullscreen";

struct Placement
{
    // Set by ChooseSize and applied by Place; later moves and toggles do not update it.
    WindowState Chosen;
    PixelRect Windowed; // the size to come back to from fullscreen, and the one remembered while fullscreen
};

Placement& Current()
{
    static Placement placement;
    return placement;
}

std::vector<PixelRect> UsableAreas()
{
    std::vector<PixelRect> areas;
    const int displays = SDL_GetNumVideoDisplays();
    // SDL reports failure with a negative count, which skips the loop and gives an empty list.
    for (int i = 0; i < displays; ++i)
    {
        SDL_Rect rect{};
        // Prefers the area left free by task bars and docks, and falls back to the full display. A
        // display that answers neither query is left out.
        if (SDL_GetDisplayUsableBounds(i, &rect) == 0 || SDL_GetDisplayBounds(i, &rect) == 0)
        {
            areas.push_back({rect.x, rect.y, rect.w, rect.h});
        }
    }
    return areas;
}

std::optional<WindowState> Remembered()
{
    // Width and height decide whether a placement was saved; without both, WindowPlacement::Choose
    // gets no remembered state.
    if (!PlayerPrefs::IsOpen() || !PlayerPrefs::HasKey(KEY_WIDTH) || !PlayerPrefs::HasKey(KEY_HEIGHT))
    {
        return std::nullopt;
    }
    return WindowState{{PlayerPrefs::GetInt(KEY_X), PlayerPrefs::GetInt(KEY_Y), PlayerPrefs::GetInt(KEY_WIDTH),
                        PlayerPrefs::GetInt(KEY_HEIGHT)},
                       PlayerPrefs::GetInt(KEY_FULLSCREEN) == 1};
}

// A phone's window is the screen, turned as the phone is: nothing to place or to remember.
constexpr bool IsDesktop()
{
#ifdef __ANDROID__
    return false;
#else
    return true;
#endif
}

bool IsFullscreen(SDL_Window* window)
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so this test is
    // true for either fullscreen mode.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

PixelRect WindowedBounds(SDL_Window* window)
{
    PixelRect bounds;
    SDL_GetWindowPosition(window, &bounds.X, &bounds.Y);
    SDL_GetWindowSize(window, &bounds.Width, &bounds.Height);
    return bounds;
}

} // namespace

void DesktopWindow::ChooseSize(int requestedWidth, int requestedHeight, int& width, int& height)
{
    Placement& current = Current();
    current.Chosen = WindowPlacement::Choose(UsableAreas(), Remembered(), requestedWidth, requestedHeight);
    // Gives a session that starts in fullscreen and never leaves it a windowed rectangle for
    // Remember to save.
    current.Windowed = current.Chosen.Bounds;
    width = current.Chosen.Bounds.Width;
    height = current.Chosen.Bounds.Height;
}

void DesktopWindow::Place(SDL_Window* window)
{
    if (window == nullptr || !IsDesktop())
    {
        return;
    }
    const Placement& current = Current();
    SDL_SetWindowMinimumSize(window, WindowPlacement::MIN_WIDTH, WindowPlacement::MIN_HEIGHT);
    // Positioned before going fullscreen, because SDL fills the display the window is on.
    SDL_SetWindowPosition(window, current.Chosen.Bounds.X, current.Chosen.Bounds.Y);
    if (current.Chosen.Fullscreen)
    {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void DesktopWindow::ToggleFullscreen(SDL_Window* window)
{
    if (window == nullptr)
    {
        return;
    }
    const bool fullscreen = IsFullscreen(window);
    if (!fullscreen)
    {
        // Must be read before the switch; afterwards SDL reports the fullscreen size.
        Current().Windowed = WindowedBounds(window);
    }
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::KeepComposeCache()
{
    // The input method SDL opens on X reads the locale's compose table, thousands of lines, at every start: 10 ms
    // and more before the first frame. libX11 keeps it compiled in a folder it is given (it never does so for root).
    if (!IsDesktop() || std::getenv("XCOMPOSECACHE") != nullptr)
    {
        return;
    }
    const std::filesystem::path cache = DataFolder::ChooseCache(DataFolder::OfThisDevice());
    if (cache.empty())
    {
        return;
    }
    const std::filesystem::path folder = cache / "compose";
    std::error_code error;
    // With an error_code this does not throw, and a folder that already exists is no error. A
    // failure only costs the cache, so it is logged and the start goes on.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        Debug::Log("no compose cache in " + folder.string() + ": " + error.message());
        return;
    }
    setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

void DesktopWindow::Remember(SDL_Window* window)
{
    if (window == nullptr || !PlayerPrefs::IsOpen() || !IsDesktop())
    {
        return;
    }
    const bool fullscreen = IsFullscreen(window);
    // In fullscreen the live bounds are the screen's, so the last windowed rectangle is saved
    // instead. Leaving fullscreen after the next start then has a sensible size to return to.
    const PixelRect bounds = fullscreen ? Current().Windowed : WindowedBounds(window);
    PlayerPrefs::SetInt(KEY_X, bounds.X);
    PlayerPrefs::SetInt(KEY_Y, bounds.Y);
    PlayerPrefs::SetInt(KEY_WIDTH, bounds.Width);
    PlayerPrefs::SetInt(KEY_HEIGHT, bounds.Height);
    PlayerPrefs::SetInt(KEY_FULLSCREEN, fullscreen ? 1 : 0);
}

} // namespace Platform
