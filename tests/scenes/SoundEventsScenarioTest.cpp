/*
 * Plays one table or window event per case in a fresh Klondike game and compares the sounds it
 * makes with an exact, ordered list. Each case holds two command scripts: the first brings the
 * game to the state the event needs, the second triggers the event. A state dump between them
 * takes away the sounds so far, so the dump after the event holds only its own.
 */
#include "ScenarioFixture.h"

#include <string>
#include <vector>

namespace
{

// On Klondike deal 1: Column 0 ends with the 5 of spades, Column 5 with the 5 of hearts, Column 6 with
// the ace of clubs; the stock deals the ace of diamonds, then the 4 of clubs.
struct SoundCase
{
    const char* Event;
    const char* Setup;    // commands whose sounds do not count
    const char* Commands; // the event
    std::vector<std::string> Sounds;

    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.Event; }
};

class SoundEvents : public ScenarioTest, public ::testing::WithParamInterface<SoundCase>
{
};

TEST_P(SoundEvents, EachEventPlaysItsKind)
{
    const SoundCase& c = GetParam();
    Launch("Klondike", true, 1, 1);
    Run(c.Setup);
    // Without this dump the "window close" case would also report the click and the opening from
    // its setup.
    Dump();
    Run(c.Commands);
    EXPECT_EQ(Dump()["sounds"].get<std::vector<std::string>>(), c.Sounds) << c.Event;
}

std::string RepeatStockTaps(int count)
{
    std::string commands;
    for (int i = 0; i < count; ++i)
    {
        commands += "tapcard Stock -1\nframes 1\n";
    }
    return commands;
}

// Klondike deals 1 + 2 + ... + 7 = 28 cards to the columns, which leaves 52 - 28 = 24 on the
// stock, one per tap. The recycle case keeps only a pointer to these characters, so the string has
// to outlive the tests.
const std::string DEAL_WHOLE_STOCK = RepeatStockTaps(24);

INSTANTIATE_TEST_SUITE_P(
    Klondike, SoundEvents,
    ::testing::Values(SoundCase{"stock deal", "", "tapcard Stock -1\nframes 2", {"MoveToWaste"}},
                      SoundCase{"recycle", DEAL_WHOLE_STOCK.c_str(), "tap Stock\nframes 2", {"MoveToPack"}},
                      SoundCase{"move to a column",
                                "tapcard Stock -1\nframes 1\ntapcard Stock -1\nframes 1",
                                "drag Waste -1 Column 5\nframes 2",
                                {"Move"}},
                      SoundCase{"refused drop", "", "drag Column 0 -1 Column 6\nframes 2", {"Error"}},
                      SoundCase{"hint", "", "tap HintButton\nframes 2", {"Hint"}},
                      SoundCase{"foundation", "", "drag Column 6 -1 Foundation 0\nframes 2", {"MoveToAce"}},
                      SoundCase{"window open", "", "tap SettingBtn\nwait 0.6", {"ButtonClick", "WindowOpen"}},
                      SoundCase{"window close",
                                "tap SettingBtn\nwait 0.6",
                                "tap SettingLayerCloseBtn\nwait 0.6",
                                {"ButtonClick", "WindowClose"}}),
    [](const ::testing::TestParamInfo<SoundCase>& info)
    {
        std::string name = info.param.Event;
        // GoogleTest allows no spaces in a generated test name: "stock deal" becomes "stock_deal".
        for (char& ch : name)
        {
            if (ch == ' ')
            {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
