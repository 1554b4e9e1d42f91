#pragma once

#include <filesystem>

namespace Platform
{

// What a benchmark reads of a run: when the first frame was drawn, on the steady clock (the system's monotonic
// clock, so the process that started the game can set it against its own), and how many frames were drawn in all.
// Written to the file that SOLITAIRE_FRAME_STATS names (or SetPath): at the first frame, and again at the end.
class FrameStats
{
public:
    static void SetPath(const std::filesystem::path& file); // empty: SOLITAIRE_FRAME_STATS, or none
    static void FrameDrawn();
    static void Finish();
    static long FramesDrawn();

private:
    static void Write();
};

} // namespace Platform
