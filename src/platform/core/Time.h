#pragma once

#include <ctime>

namespace Platform
{

// Frame times. Game time stops while the application is paused; unscaled time does not.
class Time
{
public:
    static float DeltaTime();
    static float GameTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static long FrameCount();
    static constexpr float FixedDeltaTime() { return 0.02f; }

    // The calendar date and time of a moment where the device is (its time zone), without POSIX in the caller.
    static std::tm LocalCalendar(std::time_t moment);

    // Driven by the frame loop only.
    static void Advance(float unscaledDelta, bool gameTimeRuns);
    static void Reset();
};

} // namespace Platform
