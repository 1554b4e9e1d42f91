/*
 * Plays games through scripted taps and checks what outlasts them: the saved game, the statistics
 * records, the win score, the chosen switches and the hold on the data folder. The tests launch a
 * scene, run newline-separated commands, and read the state back from Dump or PlayerPrefs. Figure
 * picks one number out of a record, while NewGameWith and RestartAndContinue cover the repeated
 * steps. The waits give windows and scene changes time to finish before the next tap or dump.
 */
#include "ScenarioFixture.h"

#include "game/StatisticsController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "table/Public.h"

#include <string>

namespace
{

using Kerrowan::Controller::StatisticsController;
using Kerrowan::Model::Config::Public;

// Places of the figures in a statistics record, counted from 0; they must follow the order in
// which the record is stored.
constexpr int PLAYED = 3;
constexpr int WON = 4;
constexpr int MOVES = 5;
constexpr int ALL_SCORE = 6;

class GameFlowScenario : public ScenarioTest
{
protected:
    // One figure of a stored statistics record, by its place in the record.
    static long long Figure(const std::string& key, int index)
    {
        // A missing key reads as ten zeros, so a record not yet written gives 0. Each pass of the
        // loop cuts off one leading figure: with "9/8/7/6/5" and index 3 the rest is "6/5" and the
        // result is 6. The index must lie within the record, as a pass that finds no slash leaves
        // the last figure in place.
        std::string record = Platform::PlayerPrefs::GetString(key, "0/0/0/0/0/0/0/0/0/0");
        for (int i = 0; i < index; ++i)
        {
            record = record.substr(record.find('/') + 1);
        }
        return std::stoll(record.substr(0, record.find('/')));
    }

    // A missing object or text gives a readable value, so a comparison fails with a message
    // instead of using a null pointer.
    static std::string Label(const std::string& path)
    {
        const Platform::GameObject* object = Platform::GameObject::Find(path);
        const auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }

    // A new game from the new-game window with the toggle `rulePath` chosen.
    void NewGameWith(const std::string& rulePath)
    {
        Run("tap PlayBtn\nwait 0.5\ntap " + rulePath + "\ntap ModalRandom\nwait 0.6");
    }

    void RestartAndContinue()
    {
        Run("restart\nwait 0.5");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(HasLayer(Dump(), "ContinueLayer"));
        Run("tap ContinueYesBtn\nwait 0.6");
    }
};

TEST_F(GameFlowScenario, LeavingForHomeKeepsTheGameAndComingBackContinuesItWithoutASecondPlayedGame)
{
    const std::string record{StatisticsController::ONE_RULE_PREFS};
    Launch("Klondike");
    Run("tap Stock\nframes 2\ntap Stock\nframes 2");
    const auto before = Dump();
    ASSERT_EQ(Figure(record, PLAYED), 1);

    Run("tap HomeButton\nwait 1.2");
    EXPECT_EQ(Dump()["scene"], "Home");
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("KlondikeLastGame"));

    Run("tap KlondikeButton\nwait 1.5");
    ASSERT_TRUE(HasLayer(Dump(), "ContinueLayer"));
    Run("tap ContinueYesBtn\nwait 0.6");
    const auto after = Dump();
    EXPECT_TRUE(HasLayer(after, "CardLayer"));
    EXPECT_EQ(Table(after), Table(before));
    EXPECT_EQ(after["moves"], before["moves"]);
    // The two stock taps made two undo states; a third would come from the save made on leaving.
    EXPECT_EQ(after["undo"]["states"], 2) << "the snapshot written on leaving is gone";
    EXPECT_EQ(Figure(record, PLAYED), 1);
}

TEST_F(GameFlowScenario, AWonGameIsNotOfferedAgainAndCountsOneWin)
{
    const std::string record{StatisticsController::ONE_RULE_PREFS};
    Launch("Klondike");
    ArrangeFourKingsToGo();
    DragKingHome(0);
    Run("blur\nfocus"); // a save made before the win
    // The save has to exist before the win, or its absence afterwards would prove nothing.
    ASSERT_TRUE(Platform::PlayerPrefs::HasKey("KlondikeLastGame"));
    for (int suit = 1; suit < 4; ++suit)
    {
        DragKingHome(suit);
    }
    ASSERT_TRUE(HasLayer(Dump(), "MultiplyPointsLayer"));
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("KlondikeLastGame"));

    Run("tap MultiplyPointsAlertNoBtn\nwait 0.6\nrestart\nwait 0.5");
    const auto dump = Dump();
    EXPECT_FALSE(HasLayer(dump, "ContinueLayer"));
    EXPECT_TRUE(HasLayer(dump, "CardLayer"));
    EXPECT_EQ(Figure(record, WON), 1);
    EXPECT_EQ(Figure(record, PLAYED), 2) << "the won game and the new deal";
}

TEST_F(GameFlowScenario, TheWinScoreIsTheTopBarScoreWithTheWinningMovePlusTheTimeBonus)
{
    const std::string record{StatisticsController::ONE_RULE_PREFS};
    Launch("Klondike");
    ArrangeFourKingsToGo();
    DragKingHome(0);
    // The time bonus divides by the seconds played, so the clock must have moved past 0.
    Run("wait 5");
    for (int suit = 1; suit < 4; ++suit)
    {
        DragKingHome(suit);
    }
    Run("tap MultiplyPointsAlertNoBtn\nwait 0.6");
    const auto dump = Dump();
    ASSERT_TRUE(HasLayer(dump, "WinLayer"));
    const int seconds = dump["time"];
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(dump["score"], 4 * Public::SCORE_MOVE_TO_ACE);

    // The top bar shows the score without the bonus, so it is added here, and storing the sum in
    // an int drops any fraction. With a single game won, the label, the best score and the total
    // in the record must show the same number.
    const int winScore = dump["score"].get<int>() + Public::SCORE_NUMBER / seconds;
    EXPECT_EQ(Label("WinLayer/Panel/ScoreWinLabel"), "YOUR SCORE: " + std::to_string(winScore));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("WinBestScore"), winScore);
    EXPECT_EQ(Figure(record, ALL_SCORE), winScore);
}

TEST_F(GameFlowScenario, AContinuedDrawThreeGameCountsUnderDrawThree)
{
    const std::string one{StatisticsController::ONE_RULE_PREFS};
    const std::string three{StatisticsController::THREE_RULE_PREFS};
    Launch("Klondike");
    // Launch has already dealt a draw-one game, which is why the draw-one record ends with one
    // game and no moves.
    NewGameWith("GameLayer/Panel/RuleToggles/ThreeDrawRuleToggle");
    Run("tap Stock\nframes 2");
    ASSERT_EQ(Figure(three, PLAYED), 1);
    ASSERT_EQ(Figure(three, MOVES), 1);

    RestartAndContinue();
    EXPECT_EQ(Dump()["rule"], 1);
    Run("tap Stock\nframes 2");
    EXPECT_EQ(Figure(three, PLAYED), 1) << "counted once, when it was dealt";
    EXPECT_EQ(Figure(three, MOVES), 2);
    EXPECT_EQ(Figure(one, PLAYED), 1) << "only the first deal, played with draw one";
    EXPECT_EQ(Figure(one, MOVES), 0);
    ASSERT_TRUE(StatisticsController::Instance);
    EXPECT_EQ(StatisticsController::Instance->CurrentStatisticRule(), Kerrowan::Model::Enum::DeckRule::THREE_RULE)
        << "the time counter runs for the rule in play";
}

// A variant whose rule must survive a restart: where it is chosen, how the dump shows it, and
// which record counts it. Move must count as exactly one move, both right after the deal and after
// continuing.
struct ContinuedRuleCase
{
    const char* Scene;
    const char* RuleToggle;
    const char* RuleName; // in the automation dump
    int Rule;             // its value there: two suits is 1, two cells 2
    const char* Record;
    const char* Move;

    friend void PrintTo(const ContinuedRuleCase& c, std::ostream* os) { *os << c.Scene; }
};

class ContinuedRuleScenario : public GameFlowScenario, public ::testing::WithParamInterface<ContinuedRuleCase>
{
};

TEST_P(ContinuedRuleScenario, AContinuedGameKeepsItsRuleAndIsNotCountedAgain)
{
    const ContinuedRuleCase& c = GetParam();
    Launch(c.Scene);
    NewGameWith(c.RuleToggle);
    ASSERT_EQ(Dump()[c.RuleName], c.Rule);
    Run(c.Move);
    // The number of games played serves only as a baseline, to show that continuing leaves it
    // alone. Moves must be exactly 1, which shows that the new game is counted in this record.
    const long long played = Figure(c.Record, PLAYED);
    const long long moves = Figure(c.Record, MOVES);
    ASSERT_EQ(moves, 1);

    RestartAndContinue();
    EXPECT_EQ(Dump()[c.RuleName], c.Rule);
    Run(c.Move);
    EXPECT_EQ(Figure(c.Record, PLAYED), played);
    EXPECT_EQ(Figure(c.Record, MOVES), moves + 1);
}

INSTANTIATE_TEST_SUITE_P(Variants, ContinuedRuleScenario,
                         ::testing::Values(ContinuedRuleCase{"Spider", "GameLayer/Panel/SuitsToggles/TwoSuitsToggle",
                                                             "suits", 1, "STATISTICS_SPIDER", "tap Stock\nwait 0.5"},
                                           ContinuedRuleCase{"FreeCell", "TwoFreecellToggle", "freeCells", 2,
                                                             "STATISTICS_FREECELL", "tapcard Column 0 -1\nwait 0.5"}),
                         [](const auto& info) { return std::string(info.param.Scene); });

} // namespace

namespace
{

TEST_F(ScenarioTest, SwitchesChosenInKlondikeHoldInSpiderAndAfterARestart)
{
    Launch("Klondike");
    Run("tap SettingBtn\nwait 0.5\ntap SoundSwitch\ntap OrientationSwitch\ntap SettingLayerCloseBtn\nwait 0.6");
    // The whole object is compared, so a switch added to the dump needs an entry here too.
    const nlohmann::json chosen = {{"sound", false},
                                   {"autoComplete", true},
                                   {"leftHand", true},
                                   {"highlightDraggable", true},
                                   {"winnableMark", false}};
    EXPECT_EQ(Dump()["switches"], chosen);
    Run("tap Stock\nframes 2");
    EXPECT_TRUE(Dump()["sounds"].empty()) << "a muted sound is not played";

    Run("tap HomeButton\nwait 1.2\ntap SpiderTab\ntap SpiderButton\nwait 1.5");
    auto dump = Dump();
    EXPECT_EQ(dump["scene"], "Spider");
    EXPECT_EQ(dump["switches"], chosen);

    Run("restart\nwait 0.5");
    dump = Dump();
    EXPECT_EQ(dump["scene"], "Klondike");
    EXPECT_EQ(dump["switches"], chosen);

    Run("tap ContinueYesBtn\nwait 0.6\ntap SettingBtn\nwait 0.5\ntap SoundSwitch\ntap SettingLayerCloseBtn\nwait 0.6");
    // This dump is taken for its side effect: it empties the list of sounds, so the next one holds
    // the stock tap alone.
    Dump();
    Run("tap Stock\nframes 2");
    EXPECT_EQ(Dump()["sounds"], nlohmann::json::array({"MoveToWaste"}));
}

} // namespace

namespace
{

TEST_F(ScenarioTest, ASecondCopyOnTheSameDataFolderSaysSoInOneLineAndStopsWithoutTouchingTheFigures)
{
    const std::string record{Kerrowan::Controller::StatisticsController::ONE_RULE_PREFS};
    Launch("Klondike");
    Run("tap Stock\nframes 2");
    const std::string figures = Platform::PlayerPrefs::GetString(record);

    // The options are copied from the running game so that both copies use the same data folder;
    // only the scene differs.
    AppOptions options = _runner->Options();
    options.Scene = "Spider";
    AppRunner second(options);
    ::testing::internal::CaptureStderr();
    const int code = second.Run();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, AppRunner::ALREADY_RUNNING);
    EXPECT_EQ(said, "solitaire: the game is already running on the data folder '" + _dataDir.string() + "'\n");

    Run("tap Stock\nframes 2");
    EXPECT_EQ(Dump()["scene"], "Klondike");
    EXPECT_NE(Platform::PlayerPrefs::GetString(record), figures) << "the first copy goes on counting";

    _runner->Stop();
    // The second runner is still in scope here, so this start also shows that it kept no hold on
    // the folder after its refused Run.
    AppRunner after(options);
    EXPECT_EQ(after.Start(), 0) << "free again once the first copy closed";
    after.Stop();
}

} // namespace
