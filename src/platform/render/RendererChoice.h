#pragma once

#include <string>

namespace Platform
{

// Which SDL renderer a window draws with, and why. A GPU draws a frame for next to nothing; OpenGL on a software
// rasteriser (Mesa's llvmpipe, softpipe, swrast) costs tens of megabytes, dozens of threads and milliseconds per
// frame, where SDL's own software renderer draws the same pixels into the window's framebuffer for far less.
class RendererChoice
{
public:
    enum class Kind
    {
        Gpu,      // SDL's accelerated renderer
        Software, // SDL's software renderer into the window's framebuffer
        Probe,    // an accelerated renderer, kept only when its GL driver is not a software rasteriser
    };

    // What the machine says before any renderer is made.
    struct Facts
    {
        std::string RenderDriver;   // SDL_RENDER_DRIVER: the player's own choice, taken as it is
        std::string AlwaysSoftware; // LIBGL_ALWAYS_SOFTWARE
        std::string GalliumDriver;  // GALLIUM_DRIVER
        bool DesktopLinux = false;  // a Linux desktop, where GL may well be a software rasteriser
        bool GpuDevice = false;     // a render node under /dev/dri
    };

    Kind Choice = Kind::Gpu;
    std::string Reason;

    static RendererChoice Decide(const Facts& facts);
    // After a probe: the GL driver's name (GL_RENDERER) decides.
    static RendererChoice FromGlRenderer(const std::string& glRenderer);
    static bool IsSoftwareRasteriser(const std::string& glRenderer);
    // The machine's facts: environment and devices.
    static Facts ThisMachine();
};

} // namespace Platform
