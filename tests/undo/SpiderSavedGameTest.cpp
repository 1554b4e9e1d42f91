/*
 * Saves and reloads Spider games through the preferences and checks what has to survive: the suit
 * count, the card faces and the history. The reload tests build one table in an inner block, let
 * it go, and build a second that can learn of the game only from the stored text. Others check
 * that a toggled suit count waits for the next game, and that a real undo repaints the piles while
 * dropping a temporary snapshot does not.
 */
#include "support/SpiderTableFixture.h"

#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::SpiderSuitsType;

const Platform::Color MARK = Platform::Color::Hex(0xFF0000);

class SpiderSavedGameTest : public ::testing::Test
{
protected:
    // Lives for the whole test, around both tables, so the second finds what the first has stored.
    PrefsScope prefs;
};

// The first listed move that is not a stock tap; the deal of these seeds always has one.
void MakeAMove(SpiderTableFixture& table)
{
    ASSERT_FALSE(table.Hints->Hints.empty());
    const HintElement move = table.Hints->Hints.front();
    table.DropOn(move.HintCard, move.DestinationDeck);
    ASSERT_EQ(move.HintCard->Deck(), move.DestinationDeck);
}

TEST_F(SpiderSavedGameTest, AGameSavedWithTwoSuitsComesBackWithTwoSuitsWhateverTheSceneStartsWith)
{
    TableSignature saved;
    std::size_t history = 0;
    {
        SpiderTableFixture table(SpiderSuitsType::TwoSuits);
        table.Deal(21);
        MakeAMove(table);
        table.TapStock();
        // Counted before the save, because SaveGameState(true) puts a temporary snapshot on top
        // that must not come back with the loaded game.
        history = table.Undo->StatesData().States.size();
        table.Logic->SaveGameState(true);
        saved = table.Signature();
    }
    // rfind with start 0 can match only at the very front, so this checks how the text begins.
    EXPECT_EQ(
        Platform::PlayerPrefs::GetString("SpiderLastGame").rfind("{\"$type\":\"Kerrowan.Controller.SpiderUndoData", 0),
        0u);

    SpiderTableFixture table(SpiderSuitsType::FourSuits);
    ASSERT_TRUE(table.Undo->IsHasGame());
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();

    EXPECT_EQ(table.Logic->CurrentSpiderSuitsType, SpiderSuitsType::TwoSuits);
    EXPECT_EQ(table.Logic->TempSuitsType(), SpiderSuitsType::TwoSuits);
    EXPECT_EQ(table.Signature(), saved);
    EXPECT_EQ(table.Undo->StatesData().States.size(), history);
    for (const Card* card : table.Cards)
    {
        EXPECT_TRUE(card->CardType == 0 || card->CardType == 1) << "only spades and hearts";
    }
    // The new-game window shows the restored suit count when it opens.
    table.Logic->InitSuitsToggles();
    EXPECT_FALSE(table.OneSuitToggle->IsOn());
    EXPECT_TRUE(table.TwoSuitsToggle->IsOn());
    EXPECT_FALSE(table.FourSuitsToggle->IsOn());
    EXPECT_EQ(table.TableFault(), "");
}

TEST_F(SpiderSavedGameTest, ASuitCountChosenInTheTogglesWaitsForTheNextGame)
{
    SpiderTableFixture table(SpiderSuitsType::FourSuits);
    table.Deal(2);
    // The toggle moves only the pending count; the running game keeps its four suits until
    // OnNewGameStart, and the shuffle after it deals suit 0 alone.
    table.OneSuitToggle->SetIsOn(true);
    EXPECT_EQ(table.Logic->CurrentSpiderSuitsType, SpiderSuitsType::FourSuits);
    EXPECT_EQ(table.Logic->TempSuitsType(), SpiderSuitsType::OneSuit);
    table.Logic->OnNewGameStart();
    table.Logic->Shuffle(false);
    for (const Card* card : table.Cards)
    {
        ASSERT_EQ(card->CardType, 0);
    }
}

TEST_F(SpiderSavedGameTest, AnUndoRecoloursEveryPileAndAnUndoOfOnlyTheSnapshotDoesNot)
{
    SpiderTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(SPADES, 8)}, 0}},
               {table.Columns[1], {{CardNum(CLUBS, 2), CardNum(HEARTS, 7)}, 1}},
               {table.Columns[2], {{CardNum(CLUBS, 9), CardNum(DIAMONDS, 8)}, 0}}});
    // The red seven now covers the black eight. The nine of clubs lies under an eight of another
    // suit, so it cannot be dragged and has the other tint.
    table.DropOn(table.CardOf(CardNum(HEARTS, 7)), table.Columns[0]);
    const Card* nine = table.CardOf(CardNum(CLUBS, 9));
    ASSERT_EQ(nine->BackgroundImage->GetColor(), table.Logic->NondraggableColor);

    // A temporary snapshot undone alone leaves the tints as they are.
    for (const Card* card : table.Cards)
    {
        // MARK stands apart from the two tints, so a card still wearing it later was not
        // repainted.
        card->BackgroundImage->SetColor(MARK);
    }
    table.Logic->SaveGameState(true);
    table.Undo->Undo(true);
    for (const Card* card : table.Cards)
    {
        ASSERT_EQ(card->BackgroundImage->GetColor(), MARK);
    }

    table.Undo->Undo(false);
    const Card* eight = table.CardOf(CardNum(SPADES, 8));
    EXPECT_EQ(eight->Deck(), table.Columns[0]);
    EXPECT_EQ(eight->BackgroundImage->GetColor(), table.Logic->DraggableColor);
    // An undo puts whichever card objects come off the stock in the recorded places: find the nine again.
    EXPECT_EQ(table.CardOf(CardNum(CLUBS, 9))->BackgroundImage->GetColor(), table.Logic->NondraggableColor);
    for (const Deck* deck : table.Logic->AllDeckArray)
    {
        for (const Card* card : deck->CardsArray)
        {
            EXPECT_NE(card->BackgroundImage->GetColor(), MARK) << "pile " << deck->DeckNum;
        }
    }
}

TEST_F(SpiderSavedGameTest, AStoredTextWithoutHistoryIsNotOffered)
{
    {
        SpiderTableFixture table;
        table.Deal(4);
        // Stores the bare deal without SaveGameState, which would add a snapshot and so give the
        // text a history.
        table.Undo->SaveGame(0, 0, 0);
    }
    SpiderTableFixture table;
    EXPECT_FALSE(table.Undo->IsHasGame());
}

} // namespace
