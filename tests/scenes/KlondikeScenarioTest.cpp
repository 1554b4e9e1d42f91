/*
 * Plays Klondike through scripted taps and drags and checks moves, undo, winning, auto-complete
 * and the saved game. Some tests lay out a known table with Arrange so that the outcome of a drag
 * is certain; the others keep the random deal and compare tables taken before and after. Dump
 * gives the state to compare, and it also forgets the sounds heard so far, so where it is called
 * decides which sounds Played can find.
 */
#include "ScenarioFixture.h"

#include "platform/core/GameObject.h"

#include <cstdlib>
#include <map>

TEST_F(ScenarioTest, AnAceDraggedOntoAFoundationStaysThereAndScores)
{
    Launch("Klondike");
    // CardNumber takes a suit from 0 to 3 and a rank from 1 for the ace to 13 for the king, so
    // this is the ace of suit 0.
    Arrange(*StateDump::FindCardLogic(), {{"Column 0", {CardNumber(0, 1)}}});
    Dump(); // forget the sounds of the start
    Run("drag Column 0 -1 Foundation 0\nframes 2");
    const auto dump = Dump();
    EXPECT_EQ(Pile(dump, "Foundation 0")["cards"].size(), 1u);
    EXPECT_TRUE(Pile(dump, "Column 0")["cards"].empty());
    EXPECT_EQ(dump["score"], 10);
    EXPECT_EQ(dump["moves"], 1);
    EXPECT_TRUE(Played(dump, "MoveToAce"));
}

TEST_F(ScenarioTest, ARefusedDropSnapsBackWithTheErrorSound)
{
    Launch("Klondike");
    auto& logic = *StateDump::FindCardLogic();
    // A five cannot start an empty foundation, so the drop is bound to be refused.
    Arrange(logic, {{"Column 1", {CardNumber(1, 5)}}});
    Kerrowan::Controller::Deck* column = StateDump::FindPile(logic, "Column 1");
    // A copy taken before the drag; the card must be back at exactly this position two frames
    // after the drop.
    const auto before = column->GetTopCard()->Owner()->Transform().Position();
    Dump();
    Run("drag Column 1 -1 Foundation 1\nframes 2");
    const auto dump = Dump();
    EXPECT_EQ(Pile(dump, "Column 1")["cards"].size(), 1u);
    EXPECT_TRUE(Pile(dump, "Foundation 1")["cards"].empty());
    EXPECT_EQ(column->GetTopCard()->Owner()->Transform().Position(), before);
    EXPECT_TRUE(Played(dump, "Error"));
    // A refused drop must not count as a move.
    EXPECT_EQ(dump["moves"], 0);
}

TEST_F(ScenarioTest, StockTapsDealAndUndoTakesThemBack)
{
    Launch("Klondike");
    const auto dealt = Dump();
    Run("tap Stock\nframes 2\ntap Stock\nframes 2");
    auto dump = Dump();
    EXPECT_EQ(Pile(dump, "Waste")["cards"].size(), 2u);
    EXPECT_EQ(dump["moves"], 2);
    // Each stock tap leaves one state to go back to.
    EXPECT_EQ(dump["undo"]["states"], 2);
    EXPECT_TRUE(dump["undo"]["buttonInteractable"].get<bool>());

    Run("tap UndoButton\nframes 2\ntap UndoButton\nframes 2");
    dump = Dump();
    EXPECT_EQ(Table(dump), Table(dealt));
    // Each undo costs one use, so 3 left after two undos means the game began with 5.
    EXPECT_EQ(dump["undo"]["count"], 3);
    EXPECT_EQ(dump["moves"], 4); // an undo counts as a move
}

TEST_F(ScenarioTest, AWholeGameIsWonFromAPreparedTable)
{
    Launch("Klondike");
    ArrangeFourKingsToGo();
    Run("wait 2");
    for (int suit = 0; suit < 4; ++suit)
    {
        DragKingHome(suit);
    }
    auto dump = Dump();
    // The last king ends the game at once: the table gives way to the points question, and the win
    // window comes only after the answer.
    EXPECT_TRUE(HasLayer(dump, "MultiplyPointsLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    EXPECT_TRUE(Played(dump, "Win"));

    Run("tap MultiplyPointsAlertNoBtn\nwait 0.6");
    // A picture is written only when the variable names a folder; otherwise the test leaves no
    // files here.
    if (const char* shots = std::getenv("SOLITAIRE_SCREENSHOT_DIR"))
    {
        Run(std::string("screenshot ") + shots + "/klondike_win.png");
    }
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "WinLayer"));
    EXPECT_FALSE(HasLayer(dump, "MultiplyPointsLayer"));
    EXPECT_GT(Platform::PlayerPrefs::GetInt("WinBestScore"), 0);

    Run("tap WinNewGame\nwait 0.6");
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "CardLayer"));
    // A fresh deal puts 1 + 2 + ... + 7 = 28 cards in the columns, which leaves 52 - 28 = 24 in
    // the stock.
    EXPECT_EQ(Pile(dump, "Stock")["cards"].size(), 24u);
}

TEST_F(ScenarioTest, AutoCompleteFinishesAWonOutTableIntoTheMultiplyPointsAlert)
{
    Launch("Klondike");
    std::map<std::string, std::vector<int>> piles;
    for (int suit = 0; suit < 4; ++suit)
    {
        // Ace to jack of every suit makes 4 x 11 = 44 cards; the four kings and four queens below
        // complete the 52.
        for (int rank = 1; rank <= 11; ++rank)
        {
            piles["Foundation " + std::to_string(suit)].push_back(CardNumber(suit, rank));
        }
    }
    // Kings with the queen of the other colour on them, all face up: the table is open.
    piles["Column 0"] = {CardNumber(0, 13), CardNumber(1, 12)};
    // The last card in a list is the top one, so each queen has to go home before the king under
    // it can follow.
    piles["Column 1"] = {CardNumber(1, 13), CardNumber(0, 12)};
    piles["Column 2"] = {CardNumber(2, 13), CardNumber(3, 12)};
    piles["Column 3"] = {CardNumber(3, 13), CardNumber(2, 12)};
    Arrange(*StateDump::FindCardLogic(), piles);
    auto dump = Dump();
    ASSERT_TRUE(dump["autoCompleteShown"].get<bool>());

    Run("tap AutoCompleteHintButtonObj\nwait 4");
    dump = Dump();
    for (int suit = 0; suit < 4; ++suit)
    {
        EXPECT_EQ(Pile(dump, "Foundation " + std::to_string(suit))["cards"].size(), 13u);
    }
    EXPECT_TRUE(HasLayer(dump, "MultiplyPointsLayer"));
}

TEST_F(ScenarioTest, APausedGameContinuesAfterARestartAndUndoesBackThroughTheOldMoves)
{
    Launch("Klondike");
    Run("tap Stock\nframes 2");
    const auto afterOne = Table(Dump());
    Run("tap Stock\nframes 2");
    // Keeps the whole state, not just the table, because the move count must survive the restart
    // too.
    const auto afterTwo = Dump();

    Run("restart\nwait 0.5");
    auto dump = Dump();
    ASSERT_TRUE(HasLayer(dump, "ContinueLayer"));
    Run("tap ContinueYesBtn\nwait 0.6");
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "CardLayer"));
    EXPECT_EQ(Table(dump), Table(afterTwo));
    EXPECT_EQ(dump["moves"], afterTwo["moves"]);
    EXPECT_EQ(dump["undo"]["states"], 2); // the snapshot written for the pause is gone

    // The undo history has to come back with the saved game, as this step was played before the
    // restart.
    Run("tap UndoButton\nframes 2");
    EXPECT_EQ(Table(Dump()), afterOne);
}

TEST_F(ScenarioTest, DecliningToContinueDeletesTheSavedGameAndDealsAgain)
{
    Launch("Klondike");
    Run("tap Stock\nframes 2\nrestart\nwait 0.5\ntap ContinueNoBtn\nwait 0.6");
    const auto dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "CardLayer"));
    // The tap before the restart had put a card on the waste, so an empty waste shows that a new
    // game was dealt.
    EXPECT_TRUE(Pile(dump, "Waste")["cards"].empty());
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("KlondikeLastGame"));
}
