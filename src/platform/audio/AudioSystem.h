#pragma once

namespace Platform
{

// Opens the mixer (SDL2_mixer). With no audio device it falls back to SDL's dummy driver; if even that fails the game
// runs silent and says so in one log line. Main thread only.
class AudioSystem
{
public:
    static bool Init(); // true when the mixer is open (a real device or the dummy driver)
    static void Shutdown();
    static bool IsSilent(); // no mixer: clips are not played (they are still loaded and recorded)
};

} // namespace Platform
