#include "ScenarioFixture.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

namespace
{

using Layers = std::vector<std::string>;

struct KeyCase
{
    const char* Name;
    const char* Before; // commands that set the table or the windows up
    const char* Keys;   // the key presses under test
    Layers Expected;    // the active layers once every animation has ended
    int StockChange;    // cards the stock gained (negative: dealt)
    int UndoStates;     // the undo history's length after the keys
    const char* Sound;  // a sound the keys made, or empty
};

// The case lists print their names, not their bytes.
void PrintTo(const KeyCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

// Klondike, draw one, a first deal: a stock tap moves one card to the waste and is one undo state.
const KeyCase CASES[] = {
    {"Escape opens the exit window", "", "key Escape", {"ExitLayer"}, 0, 0, "WindowOpen"},
    {"Escape closes the exit window", "tap ExitBtn\nwait 0.5", "key Escape", {"CardLayer"}, 0, 0, "WindowClose"},
    {"Escape closes only the window in front",
     "tap SettingBtn\nwait 0.5\ntap SettingLayerRuleBtn\nwait 0.5",
     "key Escape\nframes 3\nkey Escape",
     {"SettingLayer"},
     0,
     0,
     "WindowClose"},
    {"Escape twice closes two windows",
     "tap SettingBtn\nwait 0.5\ntap SettingLayerRuleBtn\nwait 0.5",
     "key Escape\nwait 0.5\nkey Escape",
     {"CardLayer"},
     0,
     0,
     "WindowClose"},
    {"Escape closes the new game window", "tap PlayBtn\nwait 0.5", "key Escape", {"CardLayer"}, 0, 0, ""},
    {"Escape is typed into a field being edited",
     "tap PlayBtn\nwait 0.5\ntap DealNumberField",
     "key Escape",
     {"GameLayer"},
     0,
     0,
     ""},
    {"N opens the new game window", "", "key N", {"GameLayer"}, 0, 0, "WindowOpen"},
    {"N does nothing behind a window", "tap SettingBtn\nwait 0.5", "key N", {"SettingLayer"}, 0, 0, ""},
    {"H shows a hint", "", "key H", {"CardLayer"}, 0, 0, "Hint"},
    {"Space deals from the stock", "", "key Space", {"CardLayer"}, -1, 1, ""},
    {"Enter deals from the stock", "", "key Enter", {"CardLayer"}, -1, 1, ""},
    {"Space does nothing behind a window", "tap ExitBtn\nwait 0.5", "key Space", {"ExitLayer"}, 0, 0, ""},
    {"Alt+Enter is fullscreen, no deal", "", "key Alt+Enter", {"CardLayer"}, 0, 0, ""},
    {"F11 is fullscreen, ignored headless", "", "key F11", {"CardLayer"}, 0, 0, ""},
    {"Ctrl+Z undoes", "key Space\nwait 0.5", "key Ctrl+Z", {"CardLayer"}, 0, 0, ""},
    {"Backspace undoes", "key Space\nwait 0.5", "key Backspace", {"CardLayer"}, 0, 0, ""},
    {"Z alone does not undo", "key Space\nwait 0.5", "key Z", {"CardLayer"}, -1, 1, ""},
};

class GameKeysScenario : public ScenarioTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(GameKeysScenario, EachShortcutDoesWhatItsButtonDoes)
{
    const KeyCase& c = GetParam();
    Launch("Klondike");
    const size_t stockBefore = Pile(Dump(), "Stock")["cards"].size();
    Run(c.Before);
    Dump(); // the sounds of the set-up are not the keys'
    Run(std::string(c.Keys) + "\nwait 0.6");
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["activeLayers"].get<Layers>(), c.Expected);
    EXPECT_EQ(static_cast<int>(Pile(dump, "Stock")["cards"].size()) - static_cast<int>(stockBefore), c.StockChange);
    EXPECT_EQ(dump["undo"]["states"], c.UndoStates);
    if (*c.Sound != '\0')
    {
        EXPECT_TRUE(Played(dump, c.Sound)) << dump["sounds"];
    }
}

INSTANTIATE_TEST_SUITE_P(Klondike, GameKeysScenario, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.param.Name); });

// Every game takes the keys; in FreeCell, which has no stock, Space and Enter do nothing.
class GameKeysEveryGame : public ScenarioTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(GameKeysEveryGame, EscapeOpensAndClosesTheExitWindowAndSpaceDeals)
{
    Launch(GetParam());
    const nlohmann::json before = Dump();
    Run("key Space\nwait 0.6");
    const nlohmann::json dealt = Dump();
    const bool hasStock = std::string(GetParam()) != "FreeCell";
    EXPECT_EQ(Table(dealt) != Table(before), hasStock);
    Run("key Escape\nwait 0.6");
    EXPECT_EQ(Dump()["activeLayers"].get<Layers>(), Layers{"ExitLayer"});
    Run("key Escape\nwait 0.6");
    EXPECT_EQ(Dump()["activeLayers"].get<Layers>(), Layers{"CardLayer"});
}

INSTANTIATE_TEST_SUITE_P(Games, GameKeysEveryGame, ::testing::Values("Klondike", "Spider", "FreeCell", "TriPeaks"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
