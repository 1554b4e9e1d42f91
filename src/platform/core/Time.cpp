/*
 * Holds the frame clocks in file-level variables: Advance moves them, Reset zeroes them and the
 * getters only read.
 */
#include "platform/core/Time.h"

namespace Platform
{
namespace
{
float deltaTime = 0;
float gameTime = 0;
float unscaledTime = 0;
float unscaledDeltaTime = 0;
long frameCount = 0;
} // namespace

float Time::DeltaTime()
{
    return deltaTime;
}
float Time::GameTime()
{
    return gameTime;
}
float Time::UnscaledTime()
{
    return unscaledTime;
}
float Time::UnscaledDeltaTime()
{
    return unscaledDeltaTime;
}
long Time::FrameCount()
{
    return frameCount;
}

void Time::Advance(float unscaledDelta, bool gameTimeRuns)
{
    ++frameCount;
    unscaledDeltaTime = unscaledDelta;
    unscaledTime += unscaledDelta;
    // A frame without game time has a delta of 0, so gameTime stands still while unscaledTime and
    // the frame count go on.
    deltaTime = gameTimeRuns ? unscaledDelta : 0;
    gameTime += deltaTime;
}

// Deadlines taken from these clocks earlier are not adjusted: one set for 12 is 12 seconds away
// again.
void Time::Reset()
{
    deltaTime = 0;
    gameTime = 0;
    unscaledTime = 0;
    unscaledDeltaTime = 0;
    frameCount = 0;
}

std::tm Time::LocalCalendar(std::time_t moment)
{
    // localtime_r, not localtime: the result is the caller's, whatever another thread asks for meanwhile.
    std::tm parts{};
    localtime_r(&moment, &parts);
    return parts;
}

} // namespace Platform
