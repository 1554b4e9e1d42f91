/*
 * Checks how a renderer is picked, in two stages. A table of machine facts goes through Decide,
 * which answers software, GPU or probe and gives a reason. Driver names then go through
 * FromGlRenderer, which settles what a probe leaves open. The facts are built by hand, so no case
 * needs a real GPU.
 */
#include "platform/render/RendererChoice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Platform;
using Kind = RendererChoice::Kind;

namespace
{

struct ChoiceCase
{
    std::string Name;
    RendererChoice::Facts Facts;
    Kind Expected;
    std::string ReasonNames; // the reason says this

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

class RendererChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(RendererChoiceTest, SoftwareWhereOpenGlWouldBeASoftwareRasteriser)
{
    const ChoiceCase& c = GetParam();
    const RendererChoice choice = RendererChoice::Decide(c.Facts);
    EXPECT_EQ(choice.Choice, c.Expected);
    // Only a substring has to match, so the wording may change as long as the deciding fact is
    // still named.
    EXPECT_NE(choice.Reason.find(c.ReasonNames), std::string::npos) << choice.Reason;
}

RendererChoice::Facts Linux(bool gpu, std::string alwaysSoftware = "", std::string gallium = "")
{
    RendererChoice::Facts facts;
    facts.DesktopLinux = true;
    facts.GpuDevice = gpu;
    facts.AlwaysSoftware = std::move(alwaysSoftware);
    facts.GalliumDriver = std::move(gallium);
    return facts;
}

// The value of a variable counts, not just its presence: "1" gives Software, while "0" still gives
// Probe. Names must be unique and alphanumeric, because the lambda turns them into test names.
INSTANTIATE_TEST_SUITE_P(
    Machines, RendererChoiceTest,
    ::testing::Values(ChoiceCase{"NoRenderNode", Linux(false), Kind::Software, "no GPU"},
                      ChoiceCase{"RenderNodeIsProbed", Linux(true), Kind::Probe, "GPU"},
                      ChoiceCase{"AlwaysSoftware", Linux(true, "1"), Kind::Software, "LIBGL_ALWAYS_SOFTWARE"},
                      ChoiceCase{"AlwaysSoftwareOff", Linux(true, "0"), Kind::Probe, "GPU"},
                      ChoiceCase{"GalliumLlvmpipe", Linux(true, "", "llvmpipe"), Kind::Software, "llvmpipe"},
                      ChoiceCase{"GalliumHardware", Linux(true, "", "radeonsi"), Kind::Probe, "GPU"},
                      ChoiceCase{"PhoneOrOtherSystem", RendererChoice::Facts{}, Kind::Gpu, "GPU"},
                      ChoiceCase{"PlayerNamedADriver", RendererChoice::Facts{"opengl", "", "", true, false}, Kind::Gpu,
                                 "SDL_RENDER_DRIVER"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.Name; });

TEST(RendererChoiceTest, TheGlDriversNameDecidesAfterAProbe)
{
    // Matching must ignore case and surrounding text: "SWRAST" and "llvmpipe (LLVM 15.0.6, 256
    // bits)" both count as software.
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SWRAST"})
    {
        EXPECT_EQ(RendererChoice::FromGlRenderer(software).Choice, Kind::Software) << software;
    }
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi)", "Mali-G78"})
    {
        EXPECT_EQ(RendererChoice::FromGlRenderer(gpu).Choice, Kind::Gpu) << gpu;
    }
}

} // namespace
