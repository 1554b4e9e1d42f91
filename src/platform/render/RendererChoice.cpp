/*
 * Decides how a window is drawn from environment variables and the devices present. ThisMachine
 * collects the facts and Decide judges them without reading the system again, so the first test
 * that matches wins and their order is the priority. Facts that settle nothing lead to Probe, and
 * FromGlRenderer then gives the final answer from the name the OpenGL driver reports.
 */
#include "platform/render/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace Platform
{

namespace
{

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, so each byte goes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string cannot be built from null, so an unset variable reads the same as an empty
    // one.
    return value != nullptr ? value : "";
}

bool IsSoftwareDriverName(const std::string& name)
{
    static constexpr std::array<const char*, 3> NAMES = {"llvmpipe", "softpipe", "swrast"};
    const std::string lower = Lower(name);
    // The names are searched for as substrings, since a driver may add details: "llvmpipe (LLVM,
    // 256 bits)" matches. An empty name matches none.
    return std::any_of(NAMES.begin(), NAMES.end(),
                       [&](const char* software) { return lower.find(software) != std::string::npos; });
}

} // namespace

bool RendererChoice::IsSoftwareRasteriser(const std::string& glRenderer)
{
    return IsSoftwareDriverName(glRenderer) || Lower(glRenderer).find("software rasterizer") != std::string::npos;
}

RendererChoice RendererChoice::Decide(const Facts& facts)
{
    if (!facts.RenderDriver.empty())
    {
        return {Kind::Gpu, "SDL_RENDER_DRIVER asks for '" + facts.RenderDriver + "'"};
    }
    if (!facts.DesktopLinux)
    {
        return {Kind::Gpu, "this system draws with its GPU"};
    }
    // Unset, "0" and "false" in any case leave the test off; other values, "1" or "yes", turn it
    // on.
    if (!facts.AlwaysSoftware.empty() && facts.AlwaysSoftware != "0" && Lower(facts.AlwaysSoftware) != "false")
    {
        return {Kind::Software, "LIBGL_ALWAYS_SOFTWARE makes OpenGL a software rasteriser"};
    }
    if (IsSoftwareDriverName(facts.GalliumDriver))
    {
        return {Kind::Software, "GALLIUM_DRIVER makes OpenGL the software rasteriser " + facts.GalliumDriver};
    }
    if (!facts.GpuDevice)
    {
        return {Kind::Software, "no GPU (no render node in /dev/dri), so OpenGL would be a software rasteriser"};
    }
    return {Kind::Probe, "a GPU device is there"};
}

RendererChoice RendererChoice::FromGlRenderer(const std::string& glRenderer)
{
    if (IsSoftwareRasteriser(glRenderer))
    {
        return {Kind::Software, "the OpenGL driver is the software rasteriser '" + glRenderer + "'"};
    }
    return {Kind::Gpu, "the OpenGL driver is '" + glRenderer + "'"};
}

RendererChoice::Facts RendererChoice::ThisMachine()
{
    Facts facts;
    facts.RenderDriver = Environment("SDL_RENDER_DRIVER");
    facts.AlwaysSoftware = Environment("LIBGL_ALWAYS_SOFTWARE");
    facts.GalliumDriver = Environment("GALLIUM_DRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    facts.DesktopLinux = true;
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty range instead of an exception, and
    // GpuDevice stays false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    {
        if (entry.path().filename().string().starts_with("renderD"))
        {
            facts.GpuDevice = true;
            break;
        }
    }
#endif
    return facts;
}

} // namespace Platform
