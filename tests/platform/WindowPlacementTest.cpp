/*
 * Checks the choice of the start window against a table of displays, remembered windows and asked
 * sizes. Each row is run as its own test, which compares the chosen bounds and fullscreen flag
 * with the expected ones and then checks that the window lies whole on one display.
 */
#include "platform/render/WindowPlacement.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Platform::PixelRect;
using Platform::WindowPlacement;
using Platform::WindowState;

// A laptop (1366x768 less a 40 px panel) with a 1920x1080 monitor on its right.
const PixelRect LAPTOP{0, 0, 1366, 728};
// Starts at x 1366, where the laptop ends, so the two areas touch without overlapping; its height
// is 1080 less 40 as well.
const PixelRect MONITOR{1366, 0, 1920, 1040};

// A requested width and height of 0 mean that no size was asked for, and an empty Remembered means
// that no window was stored.
struct PlacementCase
{
    const char* Name;
    std::vector<PixelRect> Displays;
    std::optional<WindowState> Remembered;
    int RequestedWidth;
    int RequestedHeight;
    WindowState Expected;
};

// The case lists print their names, not their bytes.
void PrintTo(const PlacementCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

// Sizes and offsets round differently: on the monitor 92 % of 1040 is cut to 956, and 9:16 of
// that, 537.75, becomes 538; the offsets are (1920 - 538) / 2 = 691 and (1040 - 956) / 2 = 42. The
// asked 1920x1080 gets the laptop's 669 height and so 1189 width, at x 88. The window at x 1200
// with width 400 ends at 1600, past the laptop's 1366, and is dropped.
const PlacementCase CASES[] = {
    // 92 % of 728 is 669 tall; 9:16 of that is 376 wide, centred.
    {"first start on a laptop fits its usable height", {LAPTOP}, std::nullopt, 0, 0, {{495, 29, 376, 669}, false}},
    {"first start on a monitor", {MONITOR}, std::nullopt, 0, 0, {{1366 + 691, 42, 538, 956}, false}},
    {"first start opens on the first display", {LAPTOP, MONITOR}, std::nullopt, 0, 0, {{495, 29, 376, 669}, false}},
    {"a small screen keeps the minimum size", {{0, 0, 800, 480}}, std::nullopt, 0, 0, {{220, 0, 360, 480}, false}},
    {"a screen below the minimum gets the whole screen",
     {{0, 0, 320, 400}},
     std::nullopt,
     0,
     0,
     {{0, 0, 320, 400}, false}},
    {"no display reported: a 1280x720 guess", {}, std::nullopt, 0, 0, {{454, 29, 372, 662}, false}},
    {"the last window is restored",
     {LAPTOP, MONITOR},
     WindowState{{1500, 100, 800, 600}, true},
     0,
     0,
     {{1500, 100, 800, 600}, true}},
    {"a window on an unplugged monitor opens as the first time",
     {LAPTOP},
     WindowState{{1500, 100, 800, 600}, true},
     0,
     0,
     {{495, 29, 376, 669}, false}},
    {"a window larger than the screen now opens as the first time",
     {LAPTOP},
     WindowState{{0, 0, 1920, 1040}, false},
     0,
     0,
     {{495, 29, 376, 669}, false}},
    {"a window across two displays opens as the first time",
     {LAPTOP, MONITOR},
     WindowState{{1200, 100, 400, 600}, false},
     0,
     0,
     {{495, 29, 376, 669}, false}},
    {"a remembered size below the minimum opens as the first time",
     {LAPTOP},
     WindowState{{0, 0, 200, 300}, false},
     0,
     0,
     {{495, 29, 376, 669}, false}},
    {"an asked size that fits wins over the last window",
     {LAPTOP},
     WindowState{{10, 10, 400, 600}, false},
     540,
     600,
     {{413, 64, 540, 600}, false}},
    {"an asked size too large shrinks to the screen in its own shape",
     {LAPTOP},
     std::nullopt,
     1920,
     1080,
     {{88, 29, 1189, 669}, false}},
};

class WindowPlacementCases : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(WindowPlacementCases, ChoosesTheWindowForTheDisplays)
{
    const PlacementCase& c = GetParam();
    const WindowState chosen = WindowPlacement::Choose(c.Displays, c.Remembered, c.RequestedWidth, c.RequestedHeight);
    EXPECT_EQ(chosen, c.Expected) << chosen.Bounds.X << "," << chosen.Bounds.Y << " " << chosen.Bounds.Width << "x"
                                  << chosen.Bounds.Height << (chosen.Fullscreen ? " fullscreen" : "");
    // With no display reported there is nothing to lie on, so the check starts out as passed.
    bool onADisplay = c.Displays.empty();
    for (const PixelRect& display : c.Displays)
    {
        // One display has to contain the whole window; parts on two neighbours do not add up.
        onADisplay = onADisplay || display.Contains(chosen.Bounds);
    }
    EXPECT_TRUE(onADisplay) << "the window lies whole on one display";
}

// The row names hold spaces and punctuation, which GoogleTest does not allow in test names, so
// CaseName converts them. The results must stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Displays, WindowPlacementCases, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.param.Name); });

} // namespace
