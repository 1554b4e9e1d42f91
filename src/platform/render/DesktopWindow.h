#pragma once

struct SDL_Window;

namespace Platform
{

// The desktop window's place on the screen across runs: opened where WindowPlacement says, at least its minimum
// size, and its last size, position and fullscreen state kept in the preferences when the game ends.
class DesktopWindow
{
public:
    // The size to open at, from the displays SDL reports and what the preferences remember; 0 requested: none asked.
    static void ChooseSize(int requestedWidth, int requestedHeight, int& width, int& height);
    // Moves the opened window where ChooseSize placed it, sets the minimum size and goes fullscreen if it was.
    static void Place(SDL_Window* window);
    static void ToggleFullscreen(SDL_Window* window); // nothing without a window
    static void Remember(SDL_Window* window);         // into the preferences, when they are open
    // Before the video system starts, and before any other thread runs: gives X's input method a folder in the
    // game's cache to keep its compiled compose table in, unless the player named one.
    static void KeepComposeCache();
};

} // namespace Platform
