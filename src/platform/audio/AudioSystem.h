#pragma once

namespace Platform
{

// The mixer (SDL2_mixer). The audio device, and the thread that feeds it, run only while the game makes sound: the
// device opens with the first sound and closes once nothing has played for QUIET_SECONDS (the window's frame loop
// asks). With no audio device it falls back to SDL's dummy driver; if even that fails the game runs silent and says
// so in one log line. Main thread only.
class AudioSystem
{
public:
    static constexpr double QUIET_SECONDS = 3;

    static bool Init(); // sound is wanted; the device opens when a clip first plays
    static void Shutdown();
    static bool IsSilent(); // no mixer: clips are not played (they are still loaded and recorded)

    // Loads the mixer library on a worker, once, when sound is wanted, so the first sound does not hold up a frame
    // while it loads: the window asks at the player's first press, which a move and its sound may follow.
    static void LoadAhead();
    // Opens the device when it is closed; false when the game is silent.
    static bool Open();
    static bool IsOpen();
    // Counts the openings whose device took another sample format: samples made for an earlier one are made again.
    static int Generation();
    // Closes the device once nothing has played for QUIET_SECONDS; `now` in seconds on any steady clock.
    static void CloseWhenQuiet(double now);
    // Seconds until CloseWhenQuiet has something to do; negative while the device is closed.
    static double SecondsUntilQuietCheck(double now);
};

} // namespace Platform
