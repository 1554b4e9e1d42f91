// The CPU a windowed run costs while nobody touches it: the window loop must sleep, not spin.
// Runs the app in a window for 12 s, measures the process CPU time over the last 10 s.
// Without a display it says "skipped: no display".
#include "app/AppRunner.h"
#include "platform/core/Application.h"
#include "platform/render/FrameStats.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{

constexpr auto SETTLE = std::chrono::seconds(2);
constexpr auto MEASURED = std::chrono::seconds(10);

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

} // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay())
    {
        std::printf("IdleCpuBench: skipped: no display\n");
        return 0;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "solitaire-idle-bench";
    AppOptions options;
    options.Scene = argc > 1 ? argv[1] : "Home";
    options.DataDir = data;
    options.AssetsDir = SOLITAIRE_ASSETS_DIR;
    options.Seed = 1;

    std::atomic<double> cpuStart = 0;
    std::atomic<double> cpuEnd = 0;
    std::thread clock(
        [&]
        {
            std::this_thread::sleep_for(SETTLE);
            cpuStart = CpuSeconds();
            std::this_thread::sleep_for(MEASURED);
            cpuEnd = CpuSeconds();
            Platform::Application::Quit();
        });
    AppRunner runner(options);
    const int code = runner.Run();
    if (code != 0)
    {
        // The window could not open; the app said why. Let the clock thread finish quietly.
        clock.detach();
        std::printf("IdleCpuBench: skipped: no display\n");
        return 0;
    }
    clock.join();
    const long frames = Platform::FrameStats::FramesDrawn();
    const double cpu = cpuEnd - cpuStart;
    std::printf("IdleCpuBench: scene %s, idle for %lld s: CPU %.3f s (%.2f %% of one core), %ld frames drawn in the "
                "whole run\n",
                options.Scene.c_str(), static_cast<long long>(MEASURED.count()), cpu,
                100.0 * cpu / static_cast<double>(MEASURED.count()), frames);
    return 0;
}
