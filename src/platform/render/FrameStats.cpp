/*
 * Keeps the frame count and the first frame's time in one process-wide state and writes both to a
 * small text file, whose path is settled on first use; an empty path stops the writing but not the
 * counting.
 */
#include "platform/render/FrameStats.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace Platform
{

namespace
{

struct StatsState
{
    std::optional<std::filesystem::path> File;
    long Frames = 0;
    long long FirstFrameNs = -1;
};

StatsState& State()
{
    static StatsState state;
    return state;
}

const std::filesystem::path& File()
{
    StatsState& s = State();
    // Unset means not looked up yet; set but empty means none was named, so the environment is
    // read once per reset.
    if (!s.File)
    {
        const char* named = std::getenv("SOLITAIRE_FRAME_STATS");
        s.File = named != nullptr ? std::filesystem::path(named) : std::filesystem::path();
    }
    return *s.File;
}

} // namespace

void FrameStats::SetPath(const std::filesystem::path& file)
{
    // Clears the count and the first-frame time along with the path.
    State() = {};
    if (!file.empty())
    {
        State().File = file;
    }
}

void FrameStats::FrameDrawn()
{
    StatsState& s = State();
    ++s.Frames;
    if (s.FirstFrameNs < 0)
    {
        s.FirstFrameNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        Write();
    }
}

void FrameStats::Finish()
{
    Write();
}

long FrameStats::FramesDrawn()
{
    return State().Frames;
}

void FrameStats::Write()
{
    if (File().empty())
    {
        return;
    }
    // Opening truncates the file, so the final write replaces the first one.
    std::ofstream out(File());
    out << "first-frame-ns " << State().FirstFrameNs << "\nframes " << State().Frames << '\n';
}

} // namespace Platform
