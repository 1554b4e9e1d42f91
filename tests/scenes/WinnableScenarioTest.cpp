#include "ScenarioFixture.h"

#include "game/DailyDeal.h"
#include "table/DealNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Kerrowan::Controller::DailyDeal;
using Kerrowan::Controller::DealNumbers;

// The numbers of a pile's cards, bottom to top.
std::vector<int> Numbers(const nlohmann::json& pile)
{
    std::vector<int> numbers;
    for (const auto& card : pile["cards"])
    {
        numbers.push_back(card["number"].get<int>());
    }
    return numbers;
}

struct WinnableCase
{
    const char* Scene;
    const char* Choice; // a rule chosen in the new-game window first, or empty

    friend void PrintTo(const WinnableCase& c, std::ostream* os) { *os << c.Scene; }
};

class WinnableDeals : public ScenarioTest, public ::testing::WithParamInterface<WinnableCase>
{
};

// "Winnable deals only" deals a deal the solver proved winnable, and the hints, taken one after another as a player
// would, play its winning line to the win move for move. The choice holds for the next start.
TEST_P(WinnableDeals, AProvenDealIsDealtAndItsHintsPlayItToAWin)
{
    const WinnableCase& c = GetParam();
    Launch(c.Scene);
    Run("tap PlayBtn\nwait 0.6\ntap WinnableDealsSwitch");
    if (*c.Choice != '\0')
    {
        Run(std::string("tap ") + c.Choice);
    }
    Run("tap ModalRandom\nwait 1");
    const nlohmann::json dealt = Dump();
    EXPECT_TRUE(dealt["winnableDealsOnly"].get<bool>());
    EXPECT_FALSE(dealt["searchingDeal"].get<bool>());
    EXPECT_FALSE(HasLayer(dealt, "WinnableSearchLayer"));
    ASSERT_TRUE(dealt["deal"].is_number());
    const int line = dealt["winnable"]["line"].get<int>();
    ASSERT_GT(line, 0) << "the deal comes with its winning line";
    EXPECT_EQ(dealt["moves"], 0);

    Run("playhint 3000\nwait 1");
    const nlohmann::json won = Dump();
    EXPECT_TRUE(HasLayer(won, "MultiplyPointsLayer")) << "the game is won";
    EXPECT_EQ(won["moves"], line) << "every move was the line's";
    EXPECT_TRUE(won["log"].empty()) << won["log"];

    Run("restart\nwait 0.5");
    EXPECT_TRUE(Dump()["winnableDealsOnly"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(EachGame, WinnableDeals,
                         ::testing::Values(WinnableCase{"Klondike", ""}, WinnableCase{"Spider", "OneSuitToggle"},
                                           WinnableCase{"FreeCell", ""}, WinnableCase{"TriPeaks", ""}),
                         [](const auto& info) { return std::string(info.param.Scene); });

// The mark follows the table: a line known from the table on it, taken move by move without a new look; an undo
// back to a table seen before is answered at once; a move off the line is looked at again.
TEST_F(ScenarioTest, TheMarkFollowsTheLineAndLooksAgainOffIt)
{
    Launch("Klondike", true, 1, 2);
    Run("tap SettingBtn\nwait 0.5\ntap WinnableMarkSwitch\ntap SettingLayerCloseBtn\nwait 0.6");
    nlohmann::json dump = Dump();
    EXPECT_TRUE(dump["switches"]["winnableMark"].get<bool>());
    ASSERT_EQ(dump["winnable"]["mark"], "winnable");
    const int line = dump["winnable"]["line"].get<int>();
    ASSERT_GT(line, 1);

    Run("playhint");
    dump = Dump();
    EXPECT_EQ(dump["winnable"]["line"], line - 1);
    EXPECT_FALSE(dump["winnable"]["checking"].get<bool>()) << "a move along the line needs no new look";

    Run("tap UndoButton\nframes 2");
    dump = Dump();
    EXPECT_EQ(dump["winnable"]["line"], line);
    EXPECT_EQ(dump["winnable"]["mark"], "winnable");
    EXPECT_FALSE(dump["winnable"]["checking"].get<bool>());

    // Off the line: a stock tap when the line does not tap the stock now, else a drop it does not make.
    const nlohmann::json next = dump["hints"][0];
    Run(next[0] == "Stock" ? "drag Column 0 -1 Column 1\nframes 2" : "tap Stock\nframes 2");
    ASSERT_EQ(Dump()["moves"], 2);
    Run("wait 0.1");
    dump = Dump();
    EXPECT_FALSE(dump["winnable"]["checking"].get<bool>());
    EXPECT_NE(dump["winnable"]["mark"], "checking");
    EXPECT_EQ(dump["winnable"]["mark"] == "winnable", dump["winnable"]["line"].get<int>() > 0);

    Run("restart\nwait 0.5");
    EXPECT_TRUE(Dump()["switches"]["winnableMark"].get<bool>()) << "the switch holds after a restart";
}

TEST_F(ScenarioTest, ADealWithoutAWinningLineIsMarkedSo)
{
    Launch("Klondike", true, 1, 7);
    EXPECT_EQ(Dump()["winnable"]["mark"], "hidden") << "off unless switched on";
    Run("tap SettingBtn\nwait 0.5\ntap WinnableMarkSwitch\ntap SettingLayerCloseBtn\nwait 0.6");
    EXPECT_EQ(Dump()["winnable"]["mark"], "noWinningLine");
}

// A deal typed in the new-game window is dealt by its number, and counts as one more game like any deal; a field
// without a deal number deals nothing.
TEST_F(ScenarioTest, ADealTypedInTheNewGameWindowIsDealtByItsNumber)
{
    Launch("FreeCell");
    const std::string record = "STATISTICS_FREECELL";
    const std::string playedBefore = Platform::PlayerPrefs::GetString(record);
    Run("tap PlayBtn\nwait 0.6\ntap DealNumberField\ntype 0\ntap ModalPlayNumber\nwait 0.6");
    EXPECT_TRUE(HasLayer(Dump(), "GameLayer")) << "0 is no deal number";

    Run("tap DealNumberField\ntype 1x1982\nframes 1\ntap ModalPlayNumber\nwait 0.6");
    const nlohmann::json dump = Dump();
    EXPECT_FALSE(HasLayer(dump, "GameLayer"));
    EXPECT_EQ(dump["deal"], 11982) << "what is not a digit is left out";
    // Column 0 gets the first card dealt, then every eighth: entries 51, 43, ... of the deal's numbers.
    const std::vector<int> numbers = DealNumbers::ClassicFreecellCardNums(11982);
    std::vector<int> first;
    for (int i = 51; i >= 0; i -= 8)
    {
        first.push_back(numbers[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Numbers(Pile(dump, "Column 0")), first);
    EXPECT_NE(Platform::PlayerPrefs::GetString(record), playedBefore) << "the typed deal counts as a game";
}

// A continued game keeps its number, as long as the number stored with it still names its cards.
TEST_F(ScenarioTest, AContinuedGameKeepsItsDealNumber)
{
    Launch("Klondike", true, 1, 5);
    Run("tap Stock\nframes 2\nrestart\nwait 0.5\ntap ContinueYesBtn\nwait 0.6");
    EXPECT_EQ(Dump()["deal"], 5);

    Platform::PlayerPrefs::SetString("KlondikeDealNumber", "6");
    Run("restart\nwait 0.5\ntap ContinueYesBtn\nwait 0.6");
    EXPECT_TRUE(Dump()["deal"].is_null()) << "deal 6 has other cards";
}

// Today's deal of each game is on the Home scene; won, it is marked for the day.
TEST_F(ScenarioTest, TheDailyDealOpensFromHomeAndIsMarkedWhenWon)
{
    constexpr std::uint32_t DAY = 20240615;
    DailyDeal::SetToday(DAY);
    Launch("Home");
    Run("tap DailyFreeCellButton\nwait 1.2");
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["scene"], "FreeCell");
    EXPECT_EQ(dump["deal"], DAY);
    EXPECT_FALSE(HasLayer(dump, "ContinueLayer"));

    Run("tap SettingBtn\nwait 0.5\ntap WinnableMarkSwitch\ntap SettingLayerCloseBtn\nwait 0.6\nplayhint 3000\nwait 1");
    EXPECT_TRUE(HasLayer(Dump(), "MultiplyPointsLayer"));
    EXPECT_TRUE(DailyDeal::IsWon("Freecell", DAY));
    EXPECT_FALSE(DailyDeal::IsWon("Klondike", DAY));
    DailyDeal::SetToday(std::nullopt);
}

// Started in the splash, as by default, --deal waits past the splash and Home for the first game opened there.
TEST_F(ScenarioTest, ADealAskedForAtAStartInTheSplashIsDealtByTheFirstGameOpenedOnHome)
{
    adjustOptions = [](AppOptions& options) { options.Network = "offline"; };
    Launch("Splash", true, 1, 7);
    Run("wait 4.2");
    ASSERT_EQ(Dump()["scene"], "Home");
    Run("tap SpiderTab\nframes 1\ntap SpiderButton\nwait 1.5");
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["scene"], "Spider");
    EXPECT_EQ(dump["deal"], 7);

    Run("tap HomeButton\nwait 1.2\ntap KlondikeButton\nwait 1.5");
    dump = Dump();
    EXPECT_EQ(dump["scene"], "Klondike");
    EXPECT_NE(dump["deal"], 7) << "the asked deal is dealt once";
}

} // namespace
